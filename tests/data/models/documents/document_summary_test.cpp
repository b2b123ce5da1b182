#include "data/models/documents/document_summary.h"
#include "data/models/paginated.h"
#include "../model_fixture.h"

#include <gtest/gtest.h>

using pv::DocumentSummary;
using pv::Json;

namespace {

DocumentSummary row(const char *json)
{
    return DocumentSummary::fromJson(Json::parse(json));
}

} // namespace

TEST(DocumentSummary, RoundTripKeepsKeyOrderAndNulls)
{
    const Json fixture = pv::test::modelFixture("document_summary.json");
    EXPECT_EQ(DocumentSummary::fromJson(fixture).toJson().dump(), fixture.dump());
}

TEST(DocumentSummary, AlternativeKeys)
{
    EXPECT_EQ(row(R"({"type_id": 2})").documentTypeId, 2);
    EXPECT_EQ(row(R"({"type_id": 2, "document_type_id": 6})").documentTypeId, 6);
    EXPECT_EQ(row(R"({"document_type_id": null, "type_id": "5"})").documentTypeId, 5);
    EXPECT_EQ(row(R"({"amount_ttc": 121})").total, 121.0);
    EXPECT_EQ(row(R"({"total": "99,5", "amount_ttc": 121})").total, 99.5);
    EXPECT_EQ(row(R"({})").total, 0.0);

    // toJson writes the type id under "document_type_id" only.
    const Json written = row(R"({"type_id": 2})").toJson();
    EXPECT_EQ(written["document_type_id"], 2);
    EXPECT_FALSE(written.contains("type_id"));
}

TEST(DocumentSummary, WrongTypesGiveDefaults)
{
    const auto s = row(R"({"id": "x", "document_number": 12, "date": "hier", "remaining": [1],
                           "customer_id": {}, "peppol": "on", "files": 3, "activity": [],
                           "party_enterprise_status": "active"})");
    EXPECT_EQ(s.id, 0);
    EXPECT_EQ(s.documentNumber, "12");
    EXPECT_FALSE(s.date);
    EXPECT_EQ(s.remaining, 0.0);
    EXPECT_FALSE(s.customerId);
    EXPECT_FALSE(s.peppol.enabled);
    EXPECT_TRUE(s.peppol.raw.empty());
    EXPECT_FALSE(s.files.hasOriginal);
    EXPECT_EQ(s.activity.emailCount, 0);
    EXPECT_FALSE(s.partyEnterpriseStatus);
}

TEST(DocumentSummary, DeliveryBadgeSources)
{
    const auto fromBadges = row(R"({"badges": {"delivery": {"invoiced": true}},
                                    "delivery": {"cancelled": true}})");
    EXPECT_TRUE(fromBadges.delivery.present);
    EXPECT_TRUE(fromBadges.delivery.invoiced);
    EXPECT_FALSE(fromBadges.delivery.cancelled);

    const auto fromTop = row(R"({"badges": {"delivery": "x"}, "delivery": {"cancelled": 1}})");
    EXPECT_TRUE(fromTop.delivery.present);
    EXPECT_TRUE(fromTop.delivery.cancelled);

    const auto none = row(R"({})");
    EXPECT_FALSE(none.delivery.present);
    EXPECT_FALSE(none.delivery.invoice);

    const auto emptyBadge = row(R"({"badges": {"delivery": {}}})");
    EXPECT_TRUE(emptyBadge.delivery.present);
    EXPECT_FALSE(emptyBadge.delivery.hasDeliveries || emptyBadge.delivery.invoiced
                 || emptyBadge.delivery.cancelled || emptyBadge.delivery.stockFromDelivery);

    // Read back from its own output, a badge is always present.
    const Json written = none.toJson();
    EXPECT_EQ(written["badges"].dump(),
              R"({"delivery":{"has_deliveries":false,"delivery_notes_count":0,"cancelled":false,)"
              R"("invoiced":false,"invoice":null,"stock_from_delivery":false}})");
    EXPECT_TRUE(DocumentSummary::fromJson(written).delivery.present);
}

TEST(DocumentSummary, RightsDefaultToAllowed)
{
    struct Case { const char *json; bool canEdit; bool canDelete; };
    const Case cases[] = {
        {R"({})", true, true},
        {R"({"can_edit": null, "can_delete": null})", true, true},
        {R"({"can_edit": "0", "can_delete": false})", false, false},
        {R"({"can_edit": false, "can_delete": "maybe"})", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto s = row(c.json);
        EXPECT_EQ(s.canEdit, c.canEdit);
        EXPECT_EQ(s.canDelete, c.canDelete);
    }
}

TEST(DocumentSummary, NeedsReview)
{
    struct Case { const char *json; bool expected; };
    const Case cases[] = {
        {R"({"needs_review": false, "is_check": 0})", false},
        {R"({"needs_review": "yes"})", true},
        {R"({"is_check": 0})", true},
        {R"({"is_check": "0"})", true},
        {R"({"is_check": 1})", false},
        {R"({"is_check": null})", false},
        {R"({})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(row(c.json).needsReview(), c.expected);
    }
}

TEST(DocumentSummary, PartyNameAndOfflineFlags)
{
    EXPECT_EQ(row(R"({"company": "  ", "customer_name": "  Zuriru "})").partyName(), "Zuriru");
    EXPECT_EQ(row(R"({"company": " ACME ", "customer_name": "Zuriru"})").partyName(), "ACME");
    EXPECT_EQ(row(R"({})").partyName(), "");

    EXPECT_TRUE(row(R"({"id": -3, "offline": {"provisional": false}})").isProvisional());
    EXPECT_FALSE(row(R"({"id": 3, "offline": {"provisional": "true"}})").isProvisional());
    EXPECT_TRUE(row(R"({"id": 3, "offline": {"pending_update": true}})").hasPendingOfflineChange());
    EXPECT_FALSE(row(R"({"id": 3, "offline": {"pending_update": 1}})").hasPendingOfflineChange());
}

TEST(DocumentSummary, ActivityDatesAreIsoOnlyAndWrittenInUtc)
{
    const auto s = row(R"({"activity": {"last_email_sent_at": "2024-03-01T10:00:00Z",
                                         "last_email_opened_at": 1709287200,
                                         "last_reminder_at": "01/03/2024"}})");
    ASSERT_TRUE(s.activity.lastEmailSentAt);
    EXPECT_EQ(s.activity.lastEmailSentAt->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(*s.activity.lastEmailSentAt, QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC));
    EXPECT_FALSE(s.activity.lastEmailOpenedAt);
    EXPECT_FALSE(s.activity.lastReminderAt);
    EXPECT_EQ(s.activity.toJson()["last_email_sent_at"], "2024-03-01T10:00:00.000Z");
}

TEST(DocumentSummary, BuiltInCodeTakesTheDocumentedDefaults)
{
    const DocumentSummary s{.id = 5, .status = QStringLiteral("paid"), .total = 10};
    EXPECT_TRUE(s.canEdit);
    EXPECT_TRUE(s.canDelete);
    EXPECT_FALSE(s.partyPeppol);
    EXPECT_FALSE(s.peppol.enabled);
    EXPECT_FALSE(s.peppol.canSend);
    EXPECT_TRUE(s.peppol.raw.empty());
    EXPECT_FALSE(s.delivery.present);
    EXPECT_FALSE(s.documentTypeId);
    EXPECT_TRUE(s.raw.empty());
}

TEST(DeliveryDocRef, FromJsonOrNull)
{
    EXPECT_FALSE(pv::DeliveryDocRef::fromJsonOrNull(Json("x")));
    EXPECT_FALSE(pv::DeliveryDocRef::fromJsonOrNull(Json::array({1})));
    const auto empty = pv::DeliveryDocRef::fromJsonOrNull(Json::object());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->id, 0);
    EXPECT_EQ(empty->number, "");
    const auto aliased = pv::DeliveryDocRef::fromJson(
        Json::parse(R"({"type_slug": "invoice", "document_number": "F-1"})"));
    EXPECT_EQ(aliased.type, "invoice");
    EXPECT_EQ(aliased.number, "F-1");
}

TEST(DocumentSummary, PageSkipsNothingReadableAndKeepsTotals)
{
    const auto page = pv::Paginated<DocumentSummary>::fromResponse(
        Json::parse(R"({"documents": [{"id": 1}, "junk", {"id": 2}], "meta": {"total": 40}})"),
        DocumentSummary::fromJson, {"data", "documents"});
    ASSERT_EQ(page.items.size(), 2);
    EXPECT_EQ(page.items[1].id, 2);
    EXPECT_EQ(page.total, 40);
}
