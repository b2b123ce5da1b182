#include "core/links/glance_links.h"

#include <gtest/gtest.h>

using namespace pv;

namespace {

struct RouteCase
{
    const char *link;
    const char *location;
};

class GlanceRoutes : public ::testing::TestWithParam<RouteCase>
{};

TEST_P(GlanceRoutes, GiveTheAllowedLocationOrTheDashboard)
{
    const auto &c = GetParam();
    const auto target = GlanceLinks::parse(QString::fromUtf8(c.link));
    ASSERT_TRUE(target.has_value()) << c.link;
    ASSERT_TRUE(std::holds_alternative<GlanceRouteTarget>(*target)) << c.link;
    EXPECT_EQ(std::get<GlanceRouteTarget>(*target).location.toStdString(), c.location) << c.link;
}

INSTANTIATE_TEST_SUITE_P(
    Links, GlanceRoutes,
    ::testing::Values(
        RouteCase{"pelvaro-mac://app/documents/invoices/12?remind=1&foo=2", "/documents/invoices/12?remind=1"},
        RouteCase{"pelvaro-mac://app/settings/shop/edit?section=desktop", "/settings/shop/edit?section=desktop"},
        RouteCase{"pelvaro-mac://app/settings/shop/edit/users", "/dashboard"},
        RouteCase{"pelvaro-mac://app/customers/../profile/edit", "/dashboard"},
        RouteCase{"pelvaro-mac://app/customers/%2E%2E/profile/edit", "/dashboard"},
        RouteCase{"pelvaro-mac://app/documents//invoices", "/dashboard"},
        RouteCase{"pelvaro-mac://app/documentsx", "/dashboard"},
        RouteCase{"pelvaro-mac://app/customers?status=paid%0A", "/customers"},
        RouteCase{"pelvaro-mac://app/profile/edit?tab=security&tab2=x", "/profile/edit?tab=security"},
        RouteCase{"pelvaro-mac://unknown/x", "/dashboard"},
        RouteCase{"pelvaro-mac://alert/bank_missing/x", "/dashboard"},
        RouteCase{"pelvaro-mac://bank-tx/abc", "/dashboard"},
        RouteCase{"pelvaro://shop/7/documents/invoices?open=12", "/documents/invoices?open=12"},
        RouteCase{"pelvaro://shop/x/documents/invoices", "/dashboard"},
        RouteCase{"pelvaro://shop/7", "/dashboard"},
        RouteCase{"pelvaro://document/55/reminder", "/documents/invoices/55?remind=1"},
        RouteCase{"pelvaro://document/reminder", "/documents/invoices"},
        RouteCase{"pelvaro://customer/new", "/customers/create"},
        RouteCase{"pelvaro://customer/9", "/customers/9"},
        RouteCase{"pelvaro://new/credit-note", "/documents/credit-notes/create"},
        RouteCase{"pelvaro://new/unknown", "/dashboard"},
        RouteCase{"pelvaro://recette", "/daily-journal"},
        RouteCase{"pelvaro://messenger/31", "/messenger/31"},
        RouteCase{"pelvaro://intelligence", "/dashboard"}));

TEST(GlanceLinks, NonRouteTargets)
{
    EXPECT_EQ(GlanceLinks::parse("pelvaro-mac://bank-tx/42?account=BE71"),
              GlanceLinkTarget(GlanceBankTxTarget{42, QStringLiteral("BE71")}));
    EXPECT_EQ(GlanceLinks::parse("pelvaro-mac://bank-tx/42?account=BE%2071"),
              GlanceLinkTarget(GlanceBankTxTarget{42, std::nullopt}));
    EXPECT_EQ(GlanceLinks::parse("pelvaro-mac://alert/bank_missing"),
              GlanceLinkTarget(GlanceShopAlertTarget{QStringLiteral("bank_missing")}));
    EXPECT_EQ(GlanceLinks::parse("pelvaro://shop/3/alert/peppol_inactive"),
              GlanceLinkTarget(GlanceShopAlertTarget{QStringLiteral("peppol_inactive")}));
    EXPECT_EQ(GlanceLinks::parse("pelvaro://shop/3/bank-tx/8?account=A1"),
              GlanceLinkTarget(GlanceBankTxTarget{8, QStringLiteral("A1")}));
    EXPECT_EQ(GlanceLinks::parse("pelvaro-mac://scan"), GlanceLinkTarget(GlanceScanTarget{}));
    EXPECT_EQ(GlanceLinks::parse("pelvaro-mac://refresh"), GlanceLinkTarget(GlanceRefreshTarget{}));
    EXPECT_EQ(GlanceLinks::parse("pelvaro://intelligence/voice"), GlanceLinkTarget(GlanceVoiceTarget{}));
}

TEST(GlanceLinks, LinksOfOtherHandlersOrSchemesGiveNone)
{
    for (const char *link : {"pelvaro://oauth/callback", "pelvaro://checkout/done", "https://example.com/x",
                             "not a link", ""}) {
        SCOPED_TRACE(link);
        EXPECT_FALSE(GlanceLinks::parse(QString::fromUtf8(link)).has_value());
    }
}

TEST(GlanceLinks, ShopIdOfScopedLinks)
{
    EXPECT_EQ(GlanceLinks::linkShopId(QUrl("pelvaro://shop/7/documents/invoices")), 7);
    EXPECT_EQ(GlanceLinks::linkShopId(QUrl("pelvaro://document/5?shop=12")), 12);
    EXPECT_EQ(GlanceLinks::linkShopId(QUrl("pelvaro://document/5?shop=abc")), std::nullopt);
    EXPECT_EQ(GlanceLinks::linkShopId(QUrl("pelvaro-mac://app/dashboard?shop=12")), std::nullopt);
}

} // namespace
