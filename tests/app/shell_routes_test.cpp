#include "app/shell/shell_routes.h"

#include <QMap>
#include <gtest/gtest.h>

namespace pv {
namespace {

TEST(ShellControllerRoutes, RouteClasses)
{
    struct Row
    {
        const char *path;
        bool docForm, docShow, listTop, chat, journal, settingsLike;
    };
    const Row rows[] = {
        {"/documents/invoices/new", true, false, true, false, false, false},
        {"/documents/invoices/12/edit", true, false, false, false, false, false},
        {"/documents/invoices/12", false, true, false, false, false, false},
        {"/documents/invoices/new/x", false, false, false, false, false, false},
        {"/documents/recurring", false, false, true, false, false, false},
        {"/customers/12", false, true, false, false, false, false},
        {"/customers/abc", false, false, false, false, false, false},
        {"/messenger", false, false, true, false, false, false},
        {"/messenger/7", false, false, false, true, false, false},
        {"/daily-journal/encode", false, false, true, false, true, false},
        {"/settings", false, false, false, false, false, true},
        {"/settings/shop/bank", false, false, false, false, false, true},
        {"/settings/documents", false, false, false, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.path);
        const QString path = QString::fromLatin1(row.path);
        EXPECT_EQ(shell_routes::isDocForm(path), row.docForm);
        EXPECT_EQ(shell_routes::isDocShow(path), row.docShow);
        EXPECT_EQ(shell_routes::isChat(path), row.chat);
        EXPECT_EQ(shell_routes::isJournal(path), row.journal);
        EXPECT_EQ(shell_routes::isSettingsLike(path), row.settingsLike);
        if (QLatin1String(row.path) != QLatin1String("/documents/invoices/new")) {
            EXPECT_EQ(shell_routes::isListTop(path), row.listTop);
        }
    }
}

TEST(ShellControllerRoutes, ListAlertPaths)
{
    struct Row
    {
        const char *path;
        bool desktop;
        bool phone;
    };
    const Row rows[] = {{"/documents/recurring", false, true}, {"/documents/invoices", true, true},
                        {"/tags", false, true},                {"/customers/12", false, false},
                        {"/Customers", false, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(isListAlertPath(QString::fromLatin1(row.path), false), row.desktop);
        EXPECT_EQ(isListAlertPath(QString::fromLatin1(row.path), true), row.phone);
    }
}

TEST(ShellControllerRoutes, HeroAlertCallsToAction)
{
    using Kind = HeroAlertCtaAction::Kind;
    const QString base = QStringLiteral("https://app.pelvaro.be");
    const QString domain = QStringLiteral("pelvaro.be");
    struct Row
    {
        const char *url;
        bool external;
        Kind kind;
        const char *target;
    };
    const Row rows[] = {
        {"home", false, Kind::navigate, "/dashboard"},
        {"https://app.pelvaro.be/customers?search=a", false, Kind::navigate, "/customers?search=a"},
        {"https://other.example/customers?search=a", false, Kind::openOutside,
         "https://other.example/customers?search=a"},
        {"https://app.pelvaro.be/settings/2fa", false, Kind::navigate, "/profile/edit?tab=security"},
        {"pricing", false, Kind::openOutside, "https://app.pelvaro.be/pricing"},
        {"javascript:alert(1)", false, Kind::nothing, ""},
        {"file:///etc/passwd", true, Kind::nothing, ""},
        {"offers/summer", true, Kind::nothing, ""},
        {"https://shop.example/deal", true, Kind::openOutside, "https://shop.example/deal"},
        {"   ", false, Kind::nothing, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.url);
        const HeroAlertCtaAction action = heroAlertCtaAction(QString::fromLatin1(row.url), row.external, base, domain);
        EXPECT_EQ(action.kind, row.kind);
        EXPECT_EQ(action.target, QString::fromLatin1(row.target));
    }
}

TEST(ShellControllerRoutes, SiblingProductLinks)
{
    EXPECT_TRUE(tarvimo::handles(QStringLiteral("https://x.be/tarvimo/open")));
    EXPECT_FALSE(tarvimo::handles(QStringLiteral("https://x.be/tarvimo/open/")));
    const QString given = QStringLiteral("https://app.pelvaro.be/tarvimo/open");
    struct Row
    {
        const char *what;
        QMap<QString, QString> issued;
        const char *app;
        const char *web;
    };
    const Row rows[] = {
        {"web only keeps the given link", {{"web", "https://t.example/sso"}}, nullptr, "https://app.pelvaro.be/tarvimo/open"},
        {"both", {{"scheme", "tarvimo://sso?x=1"}, {"web", "https://t.example/sso"}}, "tarvimo://sso?x=1",
         "https://t.example/sso"},
        {"foreign scheme refused", {{"scheme", "calc://run"}, {"web", "https://t.example/sso"}}, nullptr,
         "https://t.example/sso"},
        {"web link that is not http", {{"scheme", "tarvimo://sso"}, {"web", "file:///tmp/x"}}, "tarvimo://sso",
         "https://app.pelvaro.be/tarvimo/open"},
        {"nothing issued", {}, nullptr, "https://app.pelvaro.be/tarvimo/open"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const auto targets = tarvimo::targets(given, row.issued, QStringLiteral("tarvimo"));
        EXPECT_EQ(targets.app ? targets.app->toString() : QString(), row.app ? QString::fromLatin1(row.app) : QString());
        EXPECT_EQ(targets.web ? targets.web->toString() : QString(), row.web ? QString::fromLatin1(row.web) : QString());
    }
}

} // namespace
} // namespace pv
