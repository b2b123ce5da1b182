#include "data/models/dashboard/dashboard.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(DashboardSummary, MissingBlocksGiveDefaults)
{
    const auto s = pv::DashboardSummary::fromJson(Json::parse(R"({"alert": "x", "transactions_by_type": [{"t": 1}, 2]})"));
    EXPECT_EQ(s.stats.totalSalesHt, 0);
    EXPECT_FALSE(s.vat.current.has_value());
    EXPECT_TRUE(s.charts.xAxis.isEmpty());
    EXPECT_EQ(s.treasury.total, 0);
    EXPECT_FALSE(s.alert.has_value());
    EXPECT_EQ(s.transactionsByType.size(), 1u);

    const Json written = s.toJson();
    const std::vector<std::string> keys = {"bank_setup_needed", "simplified_mode", "period_label", "stats", "vat", "charts",
        "treasury", "unpaid_invoices", "unpaid_invoices_count", "unpaid_invoices_total", "unpaid_expenses",
        "unpaid_expenses_count", "unpaid_expenses_total", "transactions_by_type", "recent_transactions",
        "recent_transactions_count", "alert"};
    std::vector<std::string> order;
    for (auto it = written.begin(); it != written.end(); ++it)
        order.push_back(it.key());
    EXPECT_EQ(order, keys);
    EXPECT_EQ(written["alert"], nullptr);
    EXPECT_EQ(written["stats"].dump(),
              R"({"period":{"start":null,"end":null},"total_sales_ht":0.0,"total_sales_ttc":0.0,"total_purchases_ht":0.0,)"
              R"("total_purchases_ttc":0.0,"total_credits_ht":0.0,"profit_ht":0.0,"profit_ratio":0.0})");
    EXPECT_EQ(written["treasury"].dump(), R"({"bank":0.0,"cash":0.0,"total":0.0,"accounts_count":0})");
}

TEST(DashboardSummary, NestedRecordsReadAndWriteBack)
{
    const auto s = pv::DashboardSummary::fromJson(Json::parse(R"({
        "unpaid_invoices": [{"id": 1}], "recent_transactions": [{"id": 5}, "x"], "alert": {"level": "warn"},
        "treasury": {"bank": "1200,5", "extra": true}})"));
    EXPECT_EQ(s.unpaidInvoices.size(), 1);
    EXPECT_EQ(s.recentTransactions.size(), 1);
    EXPECT_EQ(s.treasury.bank, 1200.5);
    EXPECT_EQ(s.treasury.raw["extra"], true);
    const Json written = s.toJson();
    EXPECT_EQ(written["unpaid_invoices"][0], s.unpaidInvoices[0].toJson());
    EXPECT_EQ(written["recent_transactions"][0], s.recentTransactions[0].toJson());
    EXPECT_EQ(written["alert"]["level"], "warn");
}

TEST(DashboardVat, PeriodsAndCadence)
{
    const auto textCurrent = pv::DashboardVat::fromJson(Json::parse(R"({"current": "Q1", "cadence": null})"));
    EXPECT_FALSE(textCurrent.current.has_value());
    EXPECT_FALSE(textCurrent.cadence.has_value());

    const auto vat = pv::DashboardVat::fromJson(Json::parse(R"({"current": {"cadence": "monthly", "badge": "a_payer",
        "remaining": -120.5, "difference": 10}, "previous": {"badge": "payee", "difference": -30},
        "days_left": "12", "end_date": "2025-03-31"})"));
    EXPECT_EQ(vat.cadence, "monthly");
    ASSERT_TRUE(vat.current.has_value());
    EXPECT_TRUE(vat.current->monthly());
    EXPECT_DOUBLE_EQ(vat.current->displayAmount(), 120.5);
    ASSERT_TRUE(vat.previous.has_value());
    EXPECT_EQ(vat.previous->cadence, "quarterly");
    EXPECT_FALSE(vat.previous->annual());
    EXPECT_DOUBLE_EQ(vat.previous->displayAmount(), 30);
    EXPECT_EQ(pv::DashboardVatPeriod::fromJson(Json::parse(R"({"difference": -0.0})")).displayAmount(), 0.0);
    EXPECT_FALSE(std::signbit(pv::DashboardVatPeriod::fromJson(Json::parse(R"({"difference": -0.0})")).displayAmount()));

    const Json written = vat.toJson();
    EXPECT_EQ(written.size(), 15u);
    EXPECT_FALSE(written.contains("current"));
    EXPECT_FALSE(written.contains("cadence"));
    EXPECT_EQ(written["days_left"], 12);
    EXPECT_EQ(written.begin().key(), "franchise");
    EXPECT_EQ((--written.end()).key(), "unpaid_count");
}

TEST(DashboardCharts, AlternativeKeysAndLooseNumbers)
{
    const auto charts = pv::DashboardCharts::fromJson(Json::parse(R"({"labels": ["jan", "feb"], "revenue": ["12,5", "x", 3],
        "entries": [1]})"));
    EXPECT_EQ(charts.xAxis, (QStringList{"jan", "feb"}));
    EXPECT_EQ(charts.revenue, (QList<double>{12.5, 0, 3}));
    EXPECT_EQ(charts.entries.size(), 1);
    EXPECT_EQ(charts.toJson().dump(), R"({"xAxis":["jan","feb"],"ca":[12.5,0.0,3.0],"entries":[1.0],"benefit":[],"groupBy":null})");
}

TEST(FinancialsReport, ChartsAtTheTopLevel)
{
    const auto r = pv::FinancialsReport::fromJson(Json::parse(R"({"xAxis": ["a"], "ca": [1], "groupBy": "month",
        "period": {"start": "2025-01-01T00:00:00Z", "days": "31"}, "stats": {"profit_ht": 4}})"));
    EXPECT_EQ(r.charts.groupBy, "month");
    EXPECT_EQ(r.days, 31);
    EXPECT_EQ(r.stats.profitHt, 4);
    const Json written = r.toJson();
    std::vector<std::string> order;
    for (auto it = written.begin(); it != written.end(); ++it)
        order.push_back(it.key());
    EXPECT_EQ(order, (std::vector<std::string>{"xAxis", "ca", "entries", "benefit", "groupBy", "period", "stats", "vat"}));
    EXPECT_EQ(written["period"].dump(), R"({"start":"2025-01-01T00:00:00.000Z","end":null,"days":31})");
}

TEST(MonthlyFlows, IndexesAndFallbacks)
{
    const auto flows = pv::MonthlyFlows::fromJson(Json::parse(R"({"months": ["2024-01", "2024-02", "x"],
        "entries": [100, 50], "exits": [20], "current_month": "2023-12"})"));
    EXPECT_EQ(flows.length(), 3);
    EXPECT_EQ(flows.currentIndex(), 2);
    EXPECT_EQ(flows.benefitAt(0), 80);
    EXPECT_EQ(flows.benefitAt(1), 50);
    EXPECT_EQ(flows.benefitAt(5), 0);
    EXPECT_EQ(flows.entryAt(-1), 0);
    EXPECT_EQ(flows.monthAt(0), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    EXPECT_FALSE(flows.monthAt(2).has_value());
    EXPECT_FALSE(flows.monthAt(3).has_value());

    const auto current = pv::MonthlyFlows::fromJson(Json::parse(R"({"months": ["2024-01", "2024-02"],
        "current_month": "2024-01", "benefit": [7]})"));
    EXPECT_EQ(current.currentIndex(), 0);
    EXPECT_EQ(current.benefitAt(0), 7);
    EXPECT_EQ(pv::MonthlyFlows::empty().currentIndex(), -1);
    EXPECT_TRUE(pv::MonthlyFlows::empty().isEmpty());

    EXPECT_FALSE(pv::DashboardExtSummary::fromJson(Json::parse(R"({"monthly_flows": []})")).monthlyFlows.has_value());
    EXPECT_TRUE(pv::DashboardExtSummary::fromJson(Json::parse(R"({"monthly_flows": {}})")).monthlyFlows.has_value());
}

TEST(MonthlyFlows, SameAsWithinHalfACent)
{
    const auto base = pv::MonthlyFlows::fromJson(Json::parse(R"({"months": ["2024-01", "2024-02"], "entries": [100, 200],
        "exits": [10, 20], "labels": ["a", "b"]})"));
    struct Case { const char *json; bool same; };
    const Case cases[] = {
        {R"({"months": ["2024-01", "2024-02"], "entries": [100.004, 200], "exits": [10, 20.004], "benefit": [1]})", true},
        {R"({"months": ["2024-01", "2024-02"], "entries": [100.005, 200], "exits": [10, 20]})", false},
        {R"({"months": ["2024-01", "2024-03"], "entries": [100, 200], "exits": [10, 20]})", false},
        {R"({"months": ["2024-01"], "entries": [100], "exits": [10]})", false},
        {R"({"months": ["2024-01", "2024-02"], "entries": [100], "exits": [10, 20]})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(base.sameAs(pv::MonthlyFlows::fromJson(Json::parse(c.json))), c.same);
    }
}
