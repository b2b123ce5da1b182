#include "data/models/vat/vat_declaration.h"

#include <gtest/gtest.h>

using pv::Json;

namespace {

const char *kRow = R"({
  "id": 31, "slug": "2024-Q1", "label": "", "start_date": "2024-01-01", "end_date": "2024-03-31",
  "vat_collected": 500, "remaining": 80, "status": "open",
  "declaration": {"token": "tok-1", "status": "submitted", "vat_deductible": "120,5",
                  "deadline_date": "2024-04-20", "advance_total": 40, "submitted": true,
                  "submitted_at": "2024-04-10T09:00:00Z",
                  "advance_payments": [{"id": 1, "amount_paid": "40", "date": "2024-02-20", "payment_method": "bank"}],
                  "period": {"label": "T1 2024", "net_amount": 379.5, "days_until_deadline": 12}}
})";

} // namespace

TEST(VatDeclaration, ReadsDeclarationThenRowThenPeriod)
{
    const auto d = pv::VatDeclaration::fromJson(Json::parse(kRow));
    EXPECT_EQ(d.token, "tok-1");
    EXPECT_EQ(d.id, 31);
    EXPECT_EQ(d.slug, "2024-Q1");
    EXPECT_EQ(d.label, ""); // the row's own empty label is not passed over
    EXPECT_DOUBLE_EQ(d.vatCollected, 500);
    EXPECT_DOUBLE_EQ(d.vatDeductible, 120.5);
    EXPECT_DOUBLE_EQ(d.netAmount, 379.5);
    EXPECT_EQ(d.daysUntilDeadline, 12);
    EXPECT_DOUBLE_EQ(d.remainingAmount, 80);
    EXPECT_EQ(d.status, "submitted");
    EXPECT_TRUE(d.submitted);
    ASSERT_EQ(d.advancePayments.size(), 1);
    EXPECT_DOUBLE_EQ(d.advancePayments[0].amount, 40);
    EXPECT_EQ(d.deadline->date(), QDate(2024, 4, 20));

    const auto detail = pv::VatDeclaration::fromJson(Json::parse(
        R"({"token": "tok-1", "id": 99, "period": {"label": "T1 2024", "slug": "q1"}, "vat_collected": 510})"));
    EXPECT_FALSE(detail.id.has_value());
    EXPECT_EQ(detail.label, "T1 2024");
    EXPECT_EQ(detail.slug, "q1");
}

TEST(VatDeclaration, WithDetail)
{
    const auto row = pv::VatDeclaration::fromJson(Json::parse(kRow));
    const auto detail = pv::VatDeclaration::fromJson(Json::parse(
        R"({"token": "other", "label": "Premier trimestre", "vat_collected": 510, "status": null,
            "paid": true, "notes": "ok", "advance_payments": [{"id": 7}, {"id": 8}], "advance_total": 1})"));
    const auto merged = row.withDetail(detail);
    EXPECT_EQ(merged.token, "tok-1");
    EXPECT_EQ(merged.id, 31);
    EXPECT_EQ(merged.label, "Premier trimestre");
    EXPECT_EQ(merged.deadline, row.deadline); // the detail has none
    EXPECT_EQ(merged.daysUntilDeadline, 12);
    EXPECT_DOUBLE_EQ(merged.vatCollected, 510);
    EXPECT_DOUBLE_EQ(merged.vatDeductible, 0);
    EXPECT_EQ(merged.status, "submitted");
    EXPECT_TRUE(merged.paid);
    EXPECT_EQ(merged.notes, "ok");
    EXPECT_DOUBLE_EQ(merged.advanceTotal, 40);
    ASSERT_EQ(merged.advancePayments.size(), 1);
    EXPECT_EQ(merged.advancePayments[0].id, 1);
}

TEST(VatDeclaration, FiduciaryStatuses)
{
    for (const auto &[status, sent] : {std::pair{"fiduciary_validated", true}, {"sent_to_fiduciary", true},
                                      {"submitted", false}}) {
        SCOPED_TRACE(status);
        const Json j = {{"status", status}};
        EXPECT_EQ(pv::VatDeclaration::fromJson(j).isSentToFiduciary(), sent);
    }
}

TEST(VatDeclaration, ToJsonReadsBackButForSubmittedAt)
{
    const auto d = pv::VatDeclaration::fromJson(Json::parse(kRow));
    const Json out = d.toJson();
    EXPECT_EQ(out.dump(),
              R"({"id":31,"label":"","slug":"2024-Q1","start_date":"2024-01-01","end_date":"2024-03-31",)"
              R"("status":"submitted","declaration":{"token":"tok-1","status":"submitted","vat_collected":500.0,)"
              R"("vat_deductible":120.5,"net_amount":379.5,"is_refund":false,"submitted":true,"paid":false,)"
              R"("paid_at":null,"payment_method":null,"payment_reference":null,"deadline_date":"2024-04-20",)"
              R"("days_until_deadline":12,"advance_total":40.0,"remaining_amount":80.0,"settled_amount":0.0,)"
              R"("notes":null,"advance_payments":[{"id":1,"amount":40.0,"date":"2024-02-20","payment_method":"bank"}]}})");
    const auto again = pv::VatDeclaration::fromJson(out);
    EXPECT_FALSE(again.submittedAt.has_value());
    EXPECT_EQ(again.toJson().dump(), out.dump());
}

TEST(VatDeclarationsFeed, StatsBalanceAndBank)
{
    const auto empty = pv::VatDeclarationsFeed::fromJson(Json::parse(R"({"stats": "x"})"));
    EXPECT_EQ(empty.pendingCount, 0);
    EXPECT_DOUBLE_EQ(empty.totalToPay, 0);
    EXPECT_DOUBLE_EQ(empty.balanceDue + empty.balanceCredit + empty.balanceSettled + empty.balance, 0);
    EXPECT_EQ(empty.toJson().dump(),
              R"({"franchise":false,"franchise_mention":null,"periods":[],"stats":{"pending_count":0,)"
              R"("total_to_pay":0.0,"next_deadline":null,"balance":{"du":0.0,"credit":0.0,"regle":0.0,"solde":0.0}},)"
              R"("payment_types":[],"fiscal_bank":{"account_name":null,"iban":null,"bic":null}})");

    const auto f = pv::VatDeclarationsFeed::fromJson(Json::parse(
        R"({"franchise": "1", "periods": [{"slug": "a"}, 3],
            "stats": {"pending_count": "2", "balance": {"du": "100,5", "solde": -20}},
            "payment_types": [{"id": 1, "name": "Virement", "slug": "bank"}],
            "fiscal_bank": {"iban": "BE00", "bic": "PCHQBEBB"}})"));
    EXPECT_TRUE(f.franchise);
    EXPECT_EQ(f.periods.size(), 1);
    EXPECT_EQ(f.pendingCount, 2);
    EXPECT_DOUBLE_EQ(f.balanceDue, 100.5);
    EXPECT_DOUBLE_EQ(f.balance, -20);
    ASSERT_EQ(f.paymentTypes.size(), 1);
    EXPECT_EQ(f.toJson()["payment_types"][0]["slug"], "bank");
    EXPECT_EQ(f.fiscalIban, "BE00");
}
