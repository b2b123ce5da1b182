#include "data/models/income_statement/income_statement.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(IncomeStatementReport, Defaults)
{
    const auto empty = pv::IncomeStatementReport::fromJson(Json::object());
    EXPECT_EQ(empty.months, 1);
    EXPECT_EQ(empty.currency, "€");
    EXPECT_EQ(empty.taxInfo.regime, "AUTRE");
    EXPECT_EQ(empty.countryCode, "");
    EXPECT_FALSE(empty.verification.verified);
    EXPECT_TRUE(empty.kpis.isProfit);

    const auto report = pv::IncomeStatementReport::fromJson(Json::parse(R"({
        "period": {"months": "12", "from": "2025-01-01"}, "currency": "CHF", "gates": {"country_code": "be"},
        "kpis": {"revenue": "1000,5", "net_result": -3},
        "lines": {"data": [{"gl_number": "604", "amount_ht": 10}, {"gl_number": "700", "direction": "exit"}, 7]},
        "tax_info": {"regime": "ISOC", "rate": 20},
        "verification": {"verified": true, "tvm_booked": "4", "delta7": "1,5"}})"));
    EXPECT_EQ(report.months, 12);
    EXPECT_EQ(report.currency, "CHF");
    EXPECT_EQ(report.countryCode, "BE");
    EXPECT_EQ(report.kpis.revenue, 1000.5);
    EXPECT_FALSE(report.kpis.isProfit);
    ASSERT_EQ(report.lines.size(), 2);
    EXPECT_TRUE(report.lines[0].isExpense());
    EXPECT_EQ(report.lines[0].direction, "entry");
    EXPECT_FALSE(report.lines[1].isExpense());
    EXPECT_EQ(report.taxInfo.regime, "ISOC");
    EXPECT_TRUE(report.verification.verified);
    EXPECT_EQ(report.verification.tvmBooked, 4);
    EXPECT_EQ(report.verification.delta7, 1.5);
    EXPECT_FALSE(report.verification.delta6.has_value());
}

TEST(IncomeStatementKpis, ProfitFlag)
{
    struct Case { Json json; bool profit; };
    const Case cases[] = {
        {{{"net_result", 0}}, true},
        {{{"net_result", -0.01}}, false},
        {{{"net_result", -5}, {"is_profit", "yes"}}, true},
        {{{"net_result", -5}, {"is_profit", 1}}, true},
        {{{"net_result", 5}, {"is_profit", "no"}}, false},
        {{{"net_result", 5}, {"is_profit", 0}}, false},
        {{{"net_result", 5}, {"is_profit", "peut-être"}}, true},
        {{{"net_result", -5}, {"is_profit", "peut-être"}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json.dump());
        EXPECT_EQ(pv::IncomeStatementKpis::fromJson(c.json).isProfit, c.profit);
    }
}

TEST(IncomeAccountDetail, Pieces)
{
    const auto detail = pv::IncomeAccountDetail::fromJson(Json::parse(R"({"account": {"amount_ht": "120,5"},
        "documents": [{"id": 3, "type_id": "2", "amount_ttc": 145.8}, {"kind": "credit"}, {"kind": "depreciation"}]})"));
    EXPECT_EQ(detail.amountHt, 120.5);
    ASSERT_EQ(detail.documents.size(), 3);
    EXPECT_TRUE(detail.documents[0].isDocument());
    EXPECT_EQ(detail.documents[0].typeId, 2);
    EXPECT_FALSE(detail.documents[1].isDocument());
    EXPECT_FALSE(detail.documents[2].isDocument());
}
