#include "data/models/credits/credit.h"
#include "data/models/credits/payment_plan.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(Credit, LenderNameAndWriteBack)
{
    const auto c = pv::Credit::fromJson(Json::parse(
        R"({"id": 1, "lender_name": "", "lender": "Belfius", "name": "Prêt camionnette",
            "insurance_amount": 0, "fees_amount": "0,0", "amount": "10000", "type": "auto"})"));
    EXPECT_FALSE(c.lender.has_value());
    EXPECT_EQ(c.name, "Prêt camionnette");
    EXPECT_EQ(c.creditType, "auto");
    EXPECT_EQ(c.toJson().dump(),
              R"({"credit_type":"auto","lender_name":"Prêt camionnette","borrowed_amount":10000.0,)"
              R"("installments_count":0})");

    const auto withLender = pv::Credit::fromJson(Json::parse(
        R"({"bank": "ING", "name": "x", "insurance_amount": 12.5, "start_date": "2024-02-01", "interest_rate": "3,2"})"));
    EXPECT_EQ(withLender.name, "ING");
    EXPECT_EQ(withLender.toJson().dump(),
              R"({"lender_name":"ING","borrowed_amount":0.0,"interest_rate":3.2,"insurance_amount":12.5,)"
              R"("installments_count":0,"start_date":"2024-02-01"})");
}

TEST(Credit, InstallmentAmountDefault)
{
    struct Case { const char *json; std::optional<double> amount; };
    const Case cases[] = {
        {R"({"total_with_interest": 1200, "installments_count": 12})", 100.0},
        {R"({"total_with_interest": 1200, "installments_count": 0})", std::nullopt},
        {R"({"total_with_interest": 1200, "installments": [{"id": 1}, {"id": 2}]})", 600.0},
        {R"({"monthly": "250,5", "total_with_interest": 1200, "installments_count": 12})", 250.5},
        {R"({"installments_count": 12})", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(pv::Credit::fromJson(Json::parse(c.json)).installmentAmount, c.amount);
    }
}

TEST(Credit, ProgressAndDetail)
{
    struct Case { const char *json; double progress; };
    const Case cases[] = {
        {R"({"progress_percent": 50, "borrowed_amount": 1000, "total_paid": 900})", 0.5},
        {R"({"borrowed_amount": 1000, "total_paid": 250})", 0.25},
        {R"({"borrowed_amount": 0, "total_paid": 250})", 0.0},
        {R"({"borrowed_amount": 1000, "paid": 1500})", 1.0},
        {R"({"progress_percent": -20})", 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_DOUBLE_EQ(pv::Credit::fromJson(Json::parse(c.json)).progress(), c.progress);
    }

    const auto row = pv::Credit::fromJson(Json::parse(R"({"id": 1})"));
    EXPECT_FALSE(row.hasDetail());
    EXPECT_EQ(row.installmentsCount, 0);
    EXPECT_TRUE(pv::Credit::fromJson(Json::parse(R"({"installments": null})")).hasDetail());
    EXPECT_EQ(pv::Credit::fromJson(Json::parse(R"({"installments_count": "24"})")).installmentsCount, 24);
}

TEST(Installment, PaidOpenAndOverdue)
{
    pv::test::FakeClock clock(QDateTime(QDate(2024, 6, 15), QTime(12, 0), Qt::UTC));
    struct Case { const char *json; bool paid; bool open; bool overdue; };
    const Case cases[] = {
        {R"({"is_paid": "1", "status": "pending", "due_date": "2024-06-14T00:00:00Z"})", true, true, false},
        {R"({"status": "paid"})", true, false, false},
        {R"({"status": "pending", "due_date": "2024-06-14T12:00:00Z"})", false, true, true},
        {R"({"status": "cancelled", "due_date": "2024-06-14T12:00:00Z"})", false, false, false},
        {R"({"status": "overdue", "paid": true})", true, true, true},
        {R"({"due_date": "2024-06-16T12:00:00Z"})", false, true, false},
        {R"({})", false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto i = pv::Installment::fromJson(Json::parse(c.json));
        EXPECT_EQ(i.paid, c.paid);
        EXPECT_EQ(i.isOpen(), c.open);
        EXPECT_EQ(i.isOverdue(), c.overdue);
    }
}

TEST(Installment, AlternativeKeysAndToJson)
{
    const auto i = pv::Installment::fromJson(Json::parse(
        R"({"id": 2, "position": 3, "date": "2024-06-14T00:00:00Z", "total": "99,5", "capital": 90,
            "interests": "9.5", "paid_at": "2024-06-20T09:00:00Z", "bank_image": "x"})"));
    EXPECT_EQ(i.toJson().dump(),
              R"({"id":2,"installment_number":3,"due_date":"2024-06-14T00:00:00.000Z","amount":99.5,)"
              R"("principal_amount":90.0,"interest_amount":9.5,"insurance_amount":null,"paid":false,)"
              R"("paid_date":"2024-06-20T09:00:00.000Z","amount_paid":0.0,"status":null,"transaction_id":null})");
}

TEST(AttachedFile, Kinds)
{
    struct Case { const char *json; bool image; bool pdf; };
    const Case cases[] = {
        {R"({"name": "scan.JPG"})", true, false},
        {R"({"file_name": "a.pdf", "file_extension": "PNG"})", true, false},
        {R"({"filename": "contrat.Pdf"})", false, true},
        {R"({"name": "pdf"})", false, true},
        {R"({"name": "archive.tar.gz"})", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto f = pv::AttachedFile::fromJson(Json::parse(c.json));
        EXPECT_EQ(f.isImage(), c.image);
        EXPECT_EQ(f.isPdf(), c.pdf);
    }
    EXPECT_EQ(pv::AttachedFile::fromJson(Json::parse(R"({"id": 1, "original_name": "x", "mime_type": "a/b", "size": "12"})"))
                  .toJson().dump(),
              R"({"id":1,"name":"x","url":null,"size":12,"size_formatted":null,"file_extension":null,)"
              R"("mime":"a/b","year":null,"created_at":null})");
}

TEST(PaymentPlan, ReadAndWriteBack)
{
    const auto p = pv::PaymentPlan::fromJson(Json::parse(
        R"({"id": 5, "type": "supplier", "document": {"id": 9, "document_number": "F-2024-1"},
            "customer_name": "Dupont", "total": "600", "installments": [{"id": 1}, {"id": 2}, {"id": 3}],
            "start_date": "2024-01-15", "notes": "n"})"));
    EXPECT_EQ(p.documentNumber, "F-2024-1");
    EXPECT_EQ(p.name, "Dupont");
    EXPECT_TRUE(p.isSupplier());
    EXPECT_TRUE(p.hasDetail());
    EXPECT_EQ(p.installmentsCount, 3);
    EXPECT_EQ(p.toJson().dump(),
              R"({"type":"supplier","description":"n","total_amount":600.0,"installments_count":3,)"
              R"("start_date":"2024-01-15"})");
    EXPECT_EQ(pv::PaymentPlan::fromJson(Json::parse(R"({"document_number": "A", "document": {"document_number": "B"}})"))
                  .documentNumber, "A");
}

TEST(FinanceStats, Order)
{
    EXPECT_EQ(pv::CreditStats::fromJson(Json::parse(R"({"active": "2", "next_due_date": "2024-07-01T00:00:00Z"})")).toJson().dump(),
              R"({"active":2,"total_remaining":0.0,"monthly_total":0.0,"overdue_count":0,)"
              R"("next_due_date":"2024-07-01T00:00:00.000Z"})");
    EXPECT_EQ(pv::PaymentPlanStats::fromJson(Json::object()).toJson().dump(),
              R"({"active":0,"total_remaining":0.0,"overdue_count":0,"next_due_date":null})");
}
