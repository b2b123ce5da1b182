#include "data/models/tax_estimation/tax_estimation.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

using pv::Json;

namespace {

pv::TaxEstimation estimation(const Json &json)
{
    return pv::TaxEstimation::fromJson(json);
}

} // namespace

TEST(TaxEstimation, AlreadyPaid)
{
    struct Case { Json json; double alreadyPaid; bool detail; };
    const Case cases[] = {
        {{{"estimated_tax", 3000}, {"remaining_tax", 1200}}, 1800, false},
        {{{"estimated_tax", 3000}, {"remaining_tax", 3500}}, 0, false},
        {{{"estimated_tax", "3000"}, {"estimated_remaining_tax", "1000,5"}}, 1999.5, false},
        // Advances without the employment figures are not a detail.
        {{{"estimated_tax", 3000}, {"remaining_tax", 1000}, {"advance_payments", {{{"amount_paid", 700}}}}}, 2000, false},
        {Json::parse(R"({"employment_gross_annual": 30000, "employment_withholding_tax": 2000, "indemnity_withholding_tax": 400,
                         "estimated_tax": 9000, "remaining_tax": 0,
                         "advance_payments": [{"amount_paid": 500}, {"amount_paid": "250"}, {"amount_paid": 0}]})"),
         2750, true},
        {Json::parse(R"({"employment_gross_annual": null, "advance_payments": null})"), 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json.dump());
        const auto e = estimation(c.json);
        EXPECT_EQ(e.hasDetail, c.detail);
        EXPECT_DOUBLE_EQ(e.alreadyPaid(), c.alreadyPaid);
    }
}

TEST(TaxEstimation, FallbacksOnlyForMissingKeys)
{
    pv::test::FakeClock clock(QDateTime(QDate(2026, 4, 15), QTime(12, 0)));
    const auto derived = estimation(Json::parse(R"({"employment_gross_annual": 30000, "advance_payments": [
        {"status": "paid", "due_date": "2026-04-14"},
        {"status": "pending", "due_date": "2026-04-14"},
        {"status": "pending", "due_date": "2026-04-15"},
        {"status": "pending", "due_date": "2026-04-16"},
        {"status": "overdue"},
        {"due_date": "2026-01-10"}]})"));
    EXPECT_TRUE(derived.isComplementary);
    EXPECT_EQ(derived.paidAdvanceCount, 1);
    // Due yesterday, due today (midnight has passed) and the explicit one; the
    // payment without status is pending and long past due.
    EXPECT_EQ(derived.overdueAdvanceCount, 4);
    EXPECT_EQ(derived.advancePayments[0].effectiveStatus(), "paid");
    EXPECT_EQ(derived.advancePayments[1].effectiveStatus(), "overdue");
    EXPECT_EQ(derived.advancePayments[2].effectiveStatus(), "overdue");
    EXPECT_EQ(derived.advancePayments[3].effectiveStatus(), "pending");

    const auto sent = estimation(Json::parse(R"({"employment_gross_annual": 30000, "is_complementary": null,
        "paid_advance_count": null, "overdue_advance_count": "2", "advance_payments": [{"status": "paid"}]})"));
    EXPECT_FALSE(sent.isComplementary);
    EXPECT_EQ(sent.paidAdvanceCount, 0);
    EXPECT_EQ(sent.overdueAdvanceCount, 2);
    EXPECT_FALSE(estimation(Json::object()).isComplementary);
    EXPECT_EQ(estimation(Json::object()).status, "active");
}

TEST(TaxEstimation, DetailLaysTheSummaryOverTheEstimation)
{
    const auto detail = pv::TaxEstimationDetail::fromJson(Json::parse(R"({
        "estimation": {"id": 4, "year": 2025, "remaining_tax": 100, "notes": "n"},
        "summary": {"remaining_tax": 900, "estimated_tax": 1000},
        "breakdown": [{"min": 0, "max": 15820, "rate": 25, "amount": 15820, "tax": 3955}, {"min": 15820, "max": null}],
        "taxFreeAmount": "10910",
        "shopShares": [{"shop_id": 12, "payroll": {"onss_employee": 1000, "onss_employer": "2500"}},
                       {"shop_name": "Atelier", "included": "no", "payroll": "none"}]})"));
    EXPECT_EQ(detail.estimation.id, 4);
    EXPECT_EQ(detail.estimation.remainingTax, 900);
    EXPECT_EQ(detail.estimation.name(), "Estimation fiscale 2025");
    ASSERT_EQ(detail.breakdown.size(), 2);
    EXPECT_EQ(detail.breakdown[0].max, 15820);
    EXPECT_FALSE(detail.breakdown[1].max.has_value());
    EXPECT_EQ(detail.taxFreeAmount, 10910);
    ASSERT_EQ(detail.shopShares.size(), 2);
    EXPECT_EQ(detail.shopShares[0].shopName, "#12");
    EXPECT_TRUE(detail.shopShares[0].included);
    ASSERT_TRUE(detail.shopShares[0].payroll.has_value());
    EXPECT_EQ(detail.shopShares[0].payroll->onss, 3500);
    EXPECT_FALSE(detail.shopShares[0].payroll->counted);
    EXPECT_EQ(detail.shopShares[1].shopName, "Atelier");
    EXPECT_FALSE(detail.shopShares[1].included);
    EXPECT_FALSE(detail.shopShares[1].payroll.has_value());

    EXPECT_EQ(detail.estimation.toJson().dump(), R"({"year":2025,"notes":"n"})");
    EXPECT_EQ(estimation(Json::parse(R"({"year": "2024", "notes": ""})")).toJson().dump(), R"({"year":2024})");
}

TEST(IncomeSlip, BodiesByKind)
{
    const auto indemnity = pv::IncomeSlip::fromJson(Json::parse(R"({"gross": 1000, "net_amount": "800,5"})"), "indemnity");
    EXPECT_EQ(indemnity.toJson().dump(),
              R"({"indemnity_type":"other","gross_amount":1000.0,"net_amount":800.5,"withholding_tax":0.0,)"
              R"("social_contributions":0.0})");
    const auto salary = pv::IncomeSlip::fromJson(
        Json::parse(R"({"gross_salary": 3000, "net": 2000, "month": 3, "year": 2025, "notes": "mars", "indemnity_type": "x"})"),
        "salary");
    EXPECT_EQ(salary.toJson(7).dump(),
              R"({"tax_estimation_id":7,"month":3,"year":2025,"gross_salary":3000.0,"net_salary":2000.0,)"
              R"("withholding_tax":0.0,"social_contributions":0.0,"notes":"mars"})");

    const auto e = estimation(Json::parse(R"({"salary_slips": [{"id": 1}], "indemnity_slips": [{"id": 2}, "x"]})"));
    ASSERT_EQ(e.salarySlips.size(), 1);
    ASSERT_EQ(e.indemnitySlips.size(), 1);
    EXPECT_EQ(e.salarySlips[0].kind, "salary");
    EXPECT_EQ(e.indemnitySlips[0].kind, "indemnity");
}
