#include "data/models/documents/document_delivery.h"
#include "../model_fixture.h"

#include <gtest/gtest.h>

using pv::DeliveryLineProgress;
using pv::DocumentDeliveryLinks;
using pv::Json;

namespace {

DocumentDeliveryLinks links(const char *json)
{
    return DocumentDeliveryLinks::fromJson(Json::parse(json));
}

} // namespace

TEST(DocumentDeliveryLinks, RoundTripKeepsKeyOrderAndNulls)
{
    const Json fixture = pv::test::modelFixture("document_delivery_links.json");
    EXPECT_EQ(DocumentDeliveryLinks::fromJson(fixture).toJson().dump(), fixture.dump());
}

TEST(DocumentDeliveryLinks, OnlyNonEmptyMapsGiveLinks)
{
    for (const char *json : {R"({})", R"([{"kind": "order"}])", R"("order")", "null"}) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(DocumentDeliveryLinks::fromJsonOrNull(Json::parse(json)));
    }
    EXPECT_TRUE(DocumentDeliveryLinks::fromJsonOrNull(Json::parse(R"({"kind": "order"})")));
    EXPECT_FALSE(links(R"({"preparation": [1]})").preparation);
}

TEST(DocumentDeliveryLinks, ActiveNotesAndRemaining)
{
    const auto d = links(R"({"delivery_notes": [{"id": 1, "cancelled": true}, {"id": 2, "deleted": "1"}, {"id": 3}],
                             "lines": [{"remaining": 2}, {"remaining": "0,5"}]})");
    const auto active = d.activeDeliveryNotes();
    ASSERT_EQ(active.size(), 1);
    EXPECT_EQ(active[0].id, 3);
    EXPECT_TRUE(d.hasActiveDeliveries());
    EXPECT_DOUBLE_EQ(d.remainingTotal(), 2.5);
    EXPECT_EQ(links(R"({})").remainingTotal(), 0.0);
}

TEST(DocumentDeliveryLinks, CanDeliver)
{
    struct Case { const char *json; bool expected; };
    const Case cases[] = {
        {R"({"kind": "order"})", true},
        {R"({"kind": "order", "lines": [{"remaining": 1}], "fully_delivered": false})", true},
        {R"({"kind": "order", "lines": [{"remaining": 0}], "fully_delivered": true})", false},
        {R"({"kind": "order", "fully_delivered": true})", true},
        {R"({"kind": "order", "direct_invoice": {"id": 4}})", false},
        {R"({"kind": "order", "invoiced": true})", false},
        {R"({"kind": "delivery_note"})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(links(c.json).canDeliver(), c.expected);
    }
}

TEST(DeliveryLineProgress, StockAsMapOrList)
{
    const auto fromMap = DeliveryLineProgress::fromJson(Json::parse(R"({"stock": {"3": 5, "x": 1}})"));
    EXPECT_EQ(fromMap.stock, (std::map<qint64, double>{{3, 5.0}}));

    const auto fromList = DeliveryLineProgress::fromJson(Json::parse(
        R"({"stock": [{"warehouse_id": 3, "qty": "1,5"}, {"id": 4, "q": 2}, {"quantity": 9},
                      {"warehouse_id": 5, "quantity": "abc"}, {"warehouse_id": 3, "quantity": 7}, "x"]})"));
    EXPECT_EQ(fromList.stock, (std::map<qint64, double>{{3, 7.0}, {4, 2.0}, {5, 0.0}}));

    EXPECT_TRUE(DeliveryLineProgress::fromJson(Json::parse(R"({"stock": "12"})")).stock.empty());
}

TEST(DeliveryLineProgress, AlternativeKeys)
{
    const auto l = DeliveryLineProgress::fromJson(
        Json::parse(R"({"id": 8, "product_name": "Vis", "quantity": 10, "amount": "2,5"})"));
    EXPECT_EQ(l.orderLineId, 8);
    EXPECT_EQ(l.name, "Vis");
    EXPECT_EQ(l.ordered, 10.0);
    EXPECT_EQ(l.unitPriceHt, 2.5);
}

TEST(DeliveryNoteRow, ReadsAndWrites)
{
    const auto r = pv::DeliveryNoteRow::fromJson(
        Json::parse(R"({"id": "5", "document_number": "BL-5", "total": "12,5", "invoice": "F-1"})"));
    EXPECT_EQ(r.id, 5);
    EXPECT_EQ(r.number, "BL-5");
    EXPECT_EQ(r.total, 12.5);
    EXPECT_FALSE(r.invoice);
    EXPECT_EQ(r.toJson().dump(),
              R"({"id":5,"number":"BL-5","date":null,"token":null,"customer_id":null,"customer_name":null,)"
              R"("order_id":null,"order_number":null,"total":12.5,"total_ht":0.0,"cancelled":false,"invoice":null})");
}
