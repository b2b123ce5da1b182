#include "data/models/recurring/recurring_invoice.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(RecurringInvoice, DefaultsAndAlternativeKeys)
{
    const auto r = pv::RecurringInvoice::fromJson(Json::parse(R"({"id": 14})"));
    EXPECT_EQ(r.typeSlug, "invoices");
    EXPECT_EQ(r.documentPath(), "/documents/invoices/14");
    EXPECT_TRUE(r.isActive);
    EXPECT_EQ(r.dueDays, 30);

    const auto alt = pv::RecurringInvoice::fromJson(Json::parse(
        R"({"is_recurring": false, "recurring_due_days": 0, "document_number": "F-9", "amount_ttc": "121,0",
            "recurring_frequency": "monthly", "recurring_auto_peppol": "yes", "type_slug": "credit-notes", "id": 2})"));
    EXPECT_FALSE(alt.isActive);
    EXPECT_EQ(alt.dueDays, 0);
    EXPECT_EQ(alt.number, "F-9");
    EXPECT_DOUBLE_EQ(alt.amount, 121.0);
    EXPECT_EQ(alt.frequency, "monthly");
    EXPECT_TRUE(alt.autoPeppol);
    EXPECT_EQ(alt.documentPath(), "/documents/credit-notes/2");
    EXPECT_TRUE(pv::RecurringInvoice::fromJson(Json::parse(R"({"is_active": true, "is_recurring": false})")).isActive);
}

TEST(RecurringInvoice, LateAgainstTheStartOfToday)
{
    pv::test::FakeClock clock(QDateTime(QDate(2024, 6, 15), QTime(15, 0)).toUTC());
    struct Case { const char *json; bool late; };
    const Case cases[] = {
        {R"({"next_date": "2024-06-15"})", false},
        {R"({"next_date": "2024-06-14"})", true},
        {R"({"next_date": "2024-06-14", "is_active": false})", false},
        {R"({})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(pv::RecurringInvoice::fromJson(Json::parse(c.json)).isLate(), c.late);
    }
}

TEST(RecurringGeneratedInvoice, OverdueAgainstNow)
{
    pv::test::FakeClock clock(QDateTime(QDate(2024, 6, 15), QTime(12, 0), Qt::UTC));
    struct Case { const char *json; bool overdue; };
    const Case cases[] = {
        {R"({"due_date": "2024-06-15T11:00:00Z"})", true},
        {R"({"due_date": "2024-06-15T13:00:00Z"})", false},
        {R"({"due_date": "2024-06-01T00:00:00Z", "paid": 1})", false},
        {R"({})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(pv::RecurringGeneratedInvoice::fromJson(Json::parse(c.json)).isOverdue(), c.overdue);
    }
}

TEST(RecurringInvoiceDetail, MasterAndGenerated)
{
    const auto d = pv::RecurringInvoiceDetail::fromAnswer(Json::parse(
        R"({"data": {"id": 3, "number": "F-1"}, "generated": [{"id": 4}, {"id": 5, "is_master": "0"}],
            "block_reason": "Client sans e-mail"})"));
    EXPECT_EQ(d.invoice.id, 3);
    EXPECT_FALSE(d.master.has_value());
    EXPECT_EQ(d.generated.size(), 2);
    EXPECT_EQ(d.blockReason, "Client sans e-mail");

    const auto whole = pv::RecurringInvoiceDetail::fromAnswer(
        Json::parse(R"({"id": 8, "master": {"id": 8, "is_master": true}})"));
    EXPECT_EQ(whole.invoice.id, 8);
    ASSERT_TRUE(whole.master.has_value());
    EXPECT_TRUE(whole.master->isMaster);
}

TEST(RecurringInvoicesFeed, MetaAndStats)
{
    const auto bare = pv::RecurringInvoicesFeed::fromAnswer(Json::parse(R"({"data": [{"id": 1}]})"));
    EXPECT_EQ(bare.invoices.size(), 1);
    EXPECT_EQ(bare.lastPage, 1);
    EXPECT_EQ(bare.total, 0);
    EXPECT_EQ(bare.stats.active, 0);

    const auto full = pv::RecurringInvoicesFeed::fromAnswer(Json::parse(
        R"({"data": [], "meta": {"last_page": "4", "total": 31},
            "stats": {"active": 5, "monthly_revenue": "1250,50", "next_date": "2024-07-01"}})"));
    EXPECT_EQ(full.lastPage, 4);
    EXPECT_EQ(full.total, 31);
    EXPECT_DOUBLE_EQ(full.stats.monthlyRevenue, 1250.5);
    EXPECT_TRUE(full.stats.nextDate.has_value());
}
