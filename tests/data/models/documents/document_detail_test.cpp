#include "data/models/documents/document_detail.h"
#include "../model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using pv::DocumentDetail;
using pv::DocumentLine;
using pv::Json;

namespace {

DocumentDetail detail(const char *json)
{
    return DocumentDetail::fromJson(Json::parse(json));
}

DocumentLine line(const char *json)
{
    return DocumentLine::fromJson(Json::parse(json));
}

} // namespace

TEST(DocumentDetail, RoundTripKeepsKeyOrderAndNulls)
{
    const Json fixture = pv::test::modelFixture("document_detail.json");
    EXPECT_EQ(DocumentDetail::fromJson(fixture).toJson().dump(), fixture.dump());
}

TEST(DocumentDetail, AlternativeKeys)
{
    EXPECT_EQ(detail(R"({"type_id": 7, "document_type_id": 2})").documentTypeId, 7);
    EXPECT_EQ(detail(R"({"document_type_id": 2})").documentTypeId, 2);

    const auto aliases = detail(R"({"amount": 100, "amount_tax": 21, "total_due": 121})").totals;
    EXPECT_EQ(aliases.totalHt, 100.0);
    EXPECT_EQ(aliases.totalTax, 21.0);
    EXPECT_EQ(aliases.total, 121.0);
    EXPECT_EQ(detail(R"({"total": 50, "amount_ttc": 121})").totals.total, 50.0);

    EXPECT_EQ(detail(R"({"lines": [{"name": "a"}]})").lines.value(0).productName, "a");
    const auto both = detail(R"({"items": [{"name": "i"}], "lines": [{"name": "l"}, {"name": "m"}]})");
    ASSERT_EQ(both.lines.size(), 1);
    EXPECT_EQ(both.lines[0].productName, "i");
}

TEST(DocumentDetail, CanEditIsTriState)
{
    EXPECT_FALSE(detail(R"({})").canEdit.has_value());
    EXPECT_EQ(detail(R"({"can_edit": null})").canEdit, false);
    EXPECT_EQ(detail(R"({"can_edit": 1})").canEdit, true);
    EXPECT_TRUE(detail(R"({})").toJson()["can_edit"].is_null());
}

TEST(DocumentDetail, DeliveryLinksAndCancellation)
{
    EXPECT_FALSE(detail(R"({"delivery": {}})").delivery);
    EXPECT_FALSE(detail(R"({"delivery": [1]})").delivery);
    const auto cancelled = detail(R"({"delivery": {"kind": "delivery_note", "cancelled_at": "2024-06-03"}})");
    ASSERT_TRUE(cancelled.delivery);
    EXPECT_TRUE(cancelled.delivery->isDeliveryNote());
    EXPECT_EQ(cancelled.deliveryCancelledAt, QDateTime(QDate(2024, 6, 3), QTime(0, 0)));
    const auto own = detail(R"({"delivery_cancelled_at": "2024-06-04", "delivery": {"cancelled_at": "2024-06-03"}})");
    EXPECT_EQ(own.deliveryCancelledAt, QDateTime(QDate(2024, 6, 4), QTime(0, 0)));
}

TEST(DocumentDetail, PartiesAndWrongTypes)
{
    const auto d = detail(R"({"customer": {"display_name": "Zuriru", "country": {"name": "Belgique"},
                                           "default_email": "z@z.be", "postal_code": "1000"},
                              "supplier": "Grossiste", "purchase_link": [1], "email_logs": {"data": [{"id": 1}, 2]}})");
    ASSERT_TRUE(d.customer);
    EXPECT_EQ(d.customer->name, "Zuriru");
    EXPECT_EQ(d.customer->country, "Belgique");
    EXPECT_EQ(d.customer->email, "z@z.be");
    EXPECT_EQ(d.customer->zip, "1000");
    EXPECT_FALSE(d.supplier);
    EXPECT_FALSE(d.purchaseLink);
    EXPECT_EQ(d.emailLogs.size(), 1u);
    EXPECT_EQ(detail(R"({"customer": {"country": "France"}})").customer->country, "France");
    EXPECT_EQ(detail(R"({"customer": {"company": "ACME"}})").customer->name, "ACME");
}

TEST(DocumentDetail, IsPaid)
{
    struct Case { const char *json; bool paid; };
    const Case cases[] = {
        {R"({"total": 100, "remaining": 0, "status": "sent"})", true},
        {R"({"total": 100, "remaining": -1})", true},
        {R"({"total": 0, "remaining": 0, "status": "sent"})", false},
        {R"({"total": 0, "remaining": 0, "status": "paid"})", true},
        {R"({"total": 100, "remaining": 0.01, "status": "paid"})", true},
        {R"({"total": 100, "remaining": 0.01, "status": "partial_paid"})", false},
        {R"({"total": "NaN", "remaining": 0, "status": "sent"})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(detail(c.json).isPaid(), c.paid);
    }
}

TEST(DocumentLine, ReadingDefaultsAndAliases)
{
    const auto bare = line(R"({})");
    EXPECT_EQ(bare.quantity, 1.0);
    EXPECT_FALSE(bare.id);
    EXPECT_EQ(line(R"({"unit_price": 10, "price": 12})").unitPrice, 10.0);
    EXPECT_EQ(line(R"({"amount": "7,5"})").unitPrice, 7.5);
    const auto text = line(R"({"text": "Conditions"})");
    EXPECT_EQ(text.description, "Conditions");
    EXPECT_EQ(text.productName, "");
    EXPECT_EQ(line(R"({"description": "Vis"})").productName, "Vis");
    EXPECT_EQ(line(R"({"document_line_attribute_id": 3})").attributeId, 3);
}

TEST(DocumentLine, Round2)
{
    struct Case { double in; double out; };
    const Case cases[] = {
        {1.005, 1.01}, {2.675, 2.68}, {-2.675, -2.68}, {0.125, 0.13}, {4.4955, 4.5}, {1234.5, 1234.5}, {0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_DOUBLE_EQ(DocumentLine::round2(c.in), c.out);
    }
    EXPECT_TRUE(std::isinf(DocumentLine::round2(std::numeric_limits<double>::infinity())));
    EXPECT_EQ(DocumentLine::round2(1e307), 1e307);
    EXPECT_TRUE(std::isnan(DocumentLine::round2(std::nan(""))));
}

TEST(DocumentLine, TotalHt)
{
    struct Case { const char *json; double expected; };
    const Case cases[] = {
        {R"({"quantity": 3, "unit_price": 9.99, "discount": 15})", 25.47},
        {R"({"quantity": 1.005, "unit_price": 10})", 10.1},
        {R"({"quantity": 2, "unit_price": 10, "discount": 150})", 0.0},
        {R"({"quantity": 2, "unit_price": 10, "discount": -5})", 20.0},
        {R"({"quantity": 3, "unit_price": 9.99, "subtotal": 42})", 42.0},
        {R"({"quantity": 1, "unit_price": 0.335})", 0.34},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_DOUBLE_EQ(line(c.json).totalHt(), c.expected);
    }
}

TEST(DocumentLine, ToJsonWritesOnlyWhatIsSet)
{
    EXPECT_EQ(line(R"({"name": "Vis", "price": 2.5, "quantity": 2})").toJson().dump(),
              R"({"product_name":"Vis","description":"","quantity":2.0,"sale_price":2.5,)"
              R"("unit_price":2.5,"discount":0.0,"tax_rate":0.0})");
    EXPECT_EQ(line(R"({"id": 4, "product_id": 9, "vat_exemption_mention": "Art. 39", "subtotal": 3, "page_break": 1})")
                  .toJson().dump(),
              R"({"id":4,"product_id":9,"product_name":"","description":"","quantity":1.0,"sale_price":0.0,)"
              R"("unit_price":0.0,"discount":0.0,"tax_rate":0.0,"vat_exemption_mention":"Art. 39"})");
}
