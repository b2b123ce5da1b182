#include "app/routing/app_routes.h"
#include "app/routing/legacy_settings_redirect.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace pv {
namespace {

std::string show(const std::optional<QString> &value)
{
    return value ? value->toStdString() : std::string("(none)");
}

TEST(PageTable, Shape)
{
    EXPECT_EQ(AppRoutes::pages().size(), 180);
    EXPECT_EQ(AppRoutes::pages().at(149).path, QStringLiteral("/app/legal/cookie_policy"));
    EXPECT_EQ(AppRoutes::pages().at(150).path, QStringLiteral("/conditions-generales"));
    EXPECT_EQ(AppRoutes::pages().last().path, QStringLiteral("/de/privacybeleid"));
    EXPECT_EQ(AppRoutes::deferredModules().size(), 19);
}

TEST(PageTable, MatchPage)
{
    struct Row
    {
        const char *location;
        const char *pattern; // nullptr: no entry
    };
    const Row rows[] = {
        {"/documents/invoices/create", "/documents/:type/create"},
        {"/documents/recurring", "/documents/recurring"},
        {"/documents/credit-notes", "/documents/:type"},
        {"/documents/invoices/7?remind=1", "/documents/:type/:id"},
        {"/customers/12/", "/customers/:id"},
        {"/customers//12", "/customers/:id"},
        {"customers", "/customers"},
        {"/customers/abc", "/customers/:id"},
        {"/customers/create", "/customers/create"},
        {"/products/12", nullptr},
        {"/Customers", nullptr},
        {"/messenger/blocked", "/messenger/blocked"},
        {"/community/forum/topic/create", "/community/forum/topic/create"},
        {"/fr/privacy-policy", "/fr/privacy-policy"},
        {"/privacybeleid", "/privacybeleid"},
        {"/es/privacy-policy", nullptr},
        {"/leases", nullptr},
        {"/tickets?x=1#top", "/tickets"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.location);
        const AppPage *page = AppRoutes::matchPage(QString::fromUtf8(row.location));
        EXPECT_EQ(page ? page->path.toStdString() : std::string("(none)"),
                  row.pattern ? std::string(row.pattern) : std::string("(none)"));
        EXPECT_EQ(AppRoutes::isImplemented(QString::fromUtf8(row.location)), row.pattern != nullptr);
    }
}

TEST(PageTable, ParametersAndConventions)
{
    struct Row
    {
        const char *pattern;
        const char *location;
        const char *name;
        int number;
        bool flag;
        const char *text;
    };
    const Row rows[] = {
        {"/customers/:id", "/customers/5?id=9", "id", 5, false, "5"},
        {"/customers/:id", "/customers/abc", "id", 0, false, "abc"},
        {"/documents/:type/:id", "/documents/invoices/7?remind=1", "remind", 1, true, "1"},
        {"/documents/:type/:id", "/documents/invoices/7?remind=true", "remind", 0, false, "true"},
        {"/documents/:type/:id", "/documents/invoices/7", "remind", 0, false, ""},
        {"/integrations/:slug", "/integrations/stripe%20x?tab=logs", "slug", 0, false, "stripe x"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.location);
        const PageParams params = AppRoutes::paramsFor(QString::fromUtf8(row.pattern), QString::fromUtf8(row.location));
        const QString name = QString::fromUtf8(row.name);
        EXPECT_EQ(page_param::number(params, name), row.number);
        EXPECT_EQ(page_param::flag(params, name), row.flag);
        EXPECT_EQ(page_param::text(params, name).toStdString(), std::string(row.text));
    }
    EXPECT_FALSE(page_param::optionalNumber({}, QStringLiteral("event")).has_value());
}

TEST(PageTable, PathFor)
{
    using O = std::optional<QString>;
    struct Row
    {
        const char *what;
        O url;
        O routeName;
        O documentType;
        const char *expected;
    };
    const Row rows[] = {
        {"documents default", QStringLiteral("/ignored"), QStringLiteral("documents.index"), std::nullopt,
         "/documents/invoices"},
        {"documents with type", std::nullopt, QStringLiteral("documents.index"), QStringLiteral("estimates"),
         "/documents/estimates"},
        {"table row", std::nullopt, QStringLiteral("garage.orders.index"), std::nullopt, "/garage/atelier"},
        {"route name wins over url", QStringLiteral("/x"), QStringLiteral("support.index"), std::nullopt, "/tickets"},
        {"generic with table and index", std::nullopt, QStringLiteral("table.stock_movements.index"), std::nullopt,
         "/stock-movements"},
        {"generic listing", std::nullopt, QStringLiteral("garage.parts.listing"), std::nullopt, "/garage/parts"},
        {"relative url", QStringLiteral("customers"), QStringLiteral(""), std::nullopt, "/customers"},
        {"absolute path kept", QStringLiteral("/customers?search=a"), std::nullopt, std::nullopt,
         "/customers?search=a"},
        {"http kept", QStringLiteral("httpx:whatever"), std::nullopt, std::nullopt, "httpx:whatever"},
        {"nothing", QStringLiteral(""), std::nullopt, std::nullopt, nullptr},
        {"missing", std::nullopt, std::nullopt, std::nullopt, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(show(AppRoutes::pathFor(row.url, row.routeName, row.documentType)),
                  row.expected ? std::string(row.expected) : std::string("(none)"));
    }
}

TEST(PageTable, LegacySettingsPaths)
{
    struct Row
    {
        const char *location;
        const char *expected;
    };
    const Row rows[] = {
        {"/settings", "/settings/shop/edit"},
        {"/settings/", "/settings/shop/edit"},
        {"/settings/shop", "/settings/shop/edit"},
        {"/settings/shop/edit", nullptr},
        {"/settings/shop/edit?section=Banking", "/settings/shop/edit?section=banking"},
        {"/settings/shop/edit?section=banking", nullptr},
        {"/settings/shop/edit?section=unknown", nullptr},
        {"/settings/shop/edit?section=bank", "/settings/shop/edit?section=banking"},
        {"/settings/shop/edit?section=#peppol", "/settings/shop/edit?section=peppol"},
        {"/settings/shop/logo", "/settings/shop/edit?section=branding"},
        {"/settings/shop/taxes", "/settings/vat-deduction"},
        {"/settings/vat-deduction", nullptr},
        {"/settings/logo/anything", "/settings/shop/edit?section=branding"},
        {"/settings/2fa", "/profile/edit?tab=security"},
        {"/settings/bank-sync", "/integrations/bank-sync"},
        {"/settings/notifications", "/profile/edit?tab=notifications"},
        {"/settings/email-signatures", "/settings/shop/edit?section=signature"},
        {"/settings/email_signatures", "/settings/shop/edit?section=email_signatures"},
        {"/documents/settings", "/settings/shop/edit?section=documents"},
        {"/documents", nullptr},
        {"/profile", "/profile/edit"},
        {"/profile/edit", nullptr},
        {"/profile/signature", "/settings/shop/edit?section=signature"},
        {"/security", "/profile/edit?tab=security"},
        {"/security/codes", nullptr},
        {"/peppol/settings", "/settings/shop/edit?section=peppol"},
        {"/peppol/settings/x", nullptr},
        {"/", nullptr},
        {"", nullptr},
        {"/Settings", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.location);
        EXPECT_EQ(show(legacySettingsRedirect(QUrl(QString::fromUtf8(row.location)))),
                  row.expected ? std::string(row.expected) : std::string("(none)"));
    }
    EXPECT_EQ(show(shopSettingsSectionFor(QStringLiteral(" Route-Sheets "))), "routesheets");
    EXPECT_EQ(show(shopSettingsSectionFor(QStringLiteral("   "))), "(none)");
}

} // namespace
} // namespace pv
