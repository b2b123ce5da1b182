#include "data/models/documents/document_detail.h"
#include "data/models/documents/document_history.h"
#include "data/models/documents/document_summary.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/document_type_meta.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace pv::documents {
namespace {

using Meta = DocumentTypeMeta;

class ActionTargetTest : public ::testing::Test
{
protected:
    // Today is 15 January 2026.
    test::FakeClock clock;
};

TEST_F(ActionTargetTest, TrashedRowOffersNothingButItsIdentity)
{
    const auto row = TrashedDocument::fromJson(Json::parse(
        R"({"id": 7, "document_number": "F-7", "type_slug": "orders", "total": 90, "customer_id": 3, "company": "ACME"})"));
    const auto t = DocumentActionTarget::fromTrashed(row, Meta::invoices());
    EXPECT_EQ(t.typeId(), 4);
    EXPECT_TRUE(t.trashed);
    EXPECT_TRUE(t.hasParty);
    EXPECT_FALSE(t.canEdit);
    EXPECT_FALSE(t.canDelete);
    EXPECT_EQ(t.status, QString());
    EXPECT_EQ(t.paid, 0);
    EXPECT_EQ(t.remaining, 0);
    EXPECT_FALSE(t.dueDate.has_value());
    EXPECT_FALSE(t.peppolSent || t.peppolInError || t.isProvisional || t.hasDeliveries);
    EXPECT_FALSE(t.canDeliver() || t.canInvoiceFromDeliveries() || t.canInvoiceDeliveryNote());
    EXPECT_EQ(t.partyName, std::optional<QString>(QStringLiteral("ACME")));
}

TEST_F(ActionTargetTest, DetailPredicatesFollowStatusDueDateAndPeppol)
{
    struct Row
    {
        const char *name;
        const char *json;
        QString status;
        bool canEdit, canMarkSent, canCancel, canMarkPaid, overdue, sentViaPeppol, peppolCanSend;
    };
    const Row rows[] = {
        {"overdue unpaid invoice is stored as created",
         R"({"id": 1, "document_type_id": 2, "status": "sent", "due_date": "2026-01-02", "total": 120, "remaining": 120,
             "customer": {"id": 4, "name": "Jan"}})",
         "created", false, true, true, true, true, false, false},
        {"overdue created invoice is locked for editing by default",
         R"({"id": 2, "document_type_id": 2, "status": "created", "due_date": "2026-01-02", "total": 120, "remaining": 120,
             "customer": {"id": 4, "name": "Jan", "peppol_identifier": "0208:123"}})",
         "created", false, true, true, true, true, false, true},
        {"created but sent through Peppol is not editable",
         R"({"id": 3, "document_type_id": 2, "status": "created", "total": 50, "remaining": 50, "peppol_invoice_id": 9,
             "customer": {"id": 4, "name": "Jan", "peppol_identifier": ""}})",
         "created", false, false, true, true, false, true, false},
        {"server says can_edit",
         R"({"id": 4, "document_type_id": 2, "status": "paid", "can_edit": true, "total": 50, "remaining": 0,
             "peppol": {"can_send": true, "state": "refused"}, "peppol_invoice_id": 10})",
         "paid", true, false, false, false, false, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto detail = DocumentDetail::fromJson(Json::parse(row.json));
        const auto t = DocumentActionTarget::fromDetail(detail, Meta::invoices());
        EXPECT_EQ(t.status, row.status);
        EXPECT_EQ(t.canEdit, row.canEdit);
        EXPECT_EQ(t.canMarkSent(), row.canMarkSent);
        EXPECT_EQ(t.canCancel(), row.canCancel);
        EXPECT_EQ(t.canMarkPaid(), row.canMarkPaid);
        EXPECT_EQ(t.overdue(), row.overdue);
        EXPECT_EQ(t.sentViaPeppol(), row.sentViaPeppol);
        EXPECT_EQ(t.peppolCanSend, row.peppolCanSend);
    }
}

TEST_F(ActionTargetTest, RowAmountsTypesDeliveriesAndConversions)
{
    struct Row
    {
        const char *name;
        const char *json;
        double paid;
        bool canMarkPaid, canDeliver, orderInvoiced, provisional;
        int conversions;
        bool canEdit;
    };
    const Row rows[] = {
        {"settled invoice", R"({"id": 1, "document_type_id": 2, "status": "sent", "total": 100, "remaining": 0})", 100,
         false, false, false, false, 0, true},
        {"zero invoice keeps mark-paid",
         R"({"id": 2, "document_type_id": 2, "status": "sent", "total": 0, "remaining": 0})", 0, true, false, false,
         false, 0, true},
        {"estimate converts twice", R"({"id": 3, "type_slug": "estimates", "total": 10, "remaining": 10})", 0, false,
         false, false, false, 2, true},
        {"order with deliveries converts to nothing",
         R"({"id": 4, "document_type_id": 4, "total": 10, "remaining": 10, "badges": {"delivery": {"has_deliveries": true}}})",
         0, false, true, false, false, 0, true},
        {"invoiced order cannot be delivered",
         R"({"id": 5, "document_type_id": 4, "total": 10, "remaining": 10,
             "delivery": {"invoice": {"id": 8, "number": "F-8"}}})",
         0, false, false, true, false, 1, true},
        {"negative id is provisional", R"({"id": -4, "document_type_id": 2, "status": "created", "total": 10,
             "remaining": 10, "offline": {"provisional": false}, "can_edit": false})",
         0, true, false, false, true, 0, false},
        {"credit note converts to nothing", R"({"id": 6, "document_type_id": 5, "total": 10, "remaining": 10})", 0,
         false, false, false, false, 0, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto summary = DocumentSummary::fromJson(Json::parse(row.json));
        const auto t = DocumentActionTarget::fromSummary(summary, Meta::invoices());
        EXPECT_DOUBLE_EQ(t.paid, row.paid);
        EXPECT_EQ(t.canMarkPaid(), row.canMarkPaid);
        EXPECT_EQ(t.canDeliver(), row.canDeliver);
        EXPECT_EQ(t.orderInvoiced, row.orderInvoiced);
        EXPECT_EQ(t.isProvisional, row.provisional);
        EXPECT_EQ(t.conversions().size(), row.conversions);
        EXPECT_EQ(t.canEdit, row.canEdit);
    }
}

} // namespace
} // namespace pv::documents
