#include "data/models/parties/customer_groups.h"

#include <gtest/gtest.h>

using pv::CustomerGroup;
using pv::Json;

TEST(CustomerGroup, DefaultsAndCountAlias)
{
    const auto g = CustomerGroup::fromJson(Json::parse(R"({"count": 3, "customers_count": "7", "color": ""})"));
    EXPECT_EQ(g.color, "#6366f1");
    EXPECT_TRUE(g.isActive);
    EXPECT_EQ(g.count, 7);
    EXPECT_EQ(CustomerGroup::fromJson(Json::parse(R"({"count": 3})")).count, 3);
}

TEST(CustomerGroup, PayloadTrimsAndNullsBlanks)
{
    EXPECT_EQ(CustomerGroup::payload(QStringLiteral("  VIP "), QStringLiteral("#fff"), std::nullopt,
                                     QStringLiteral("   "), false)
                  .dump(),
              R"({"name":"VIP","color":"#fff","icon":null,"description":null,"is_active":false})");
    EXPECT_EQ(CustomerGroup::payload(QStringLiteral("VIP"), std::nullopt, QStringLiteral(" star "),
                                     QStringLiteral(" Fidèles "), true)
                  .dump(),
              R"({"name":"VIP","color":null,"icon":"star","description":"Fidèles","is_active":true})");
}

TEST(CustomerGroupMember, OtherGroupOnlyFromAMap)
{
    const auto moved = pv::CustomerGroupMember::fromJson(
        Json::parse(R"({"id": 4, "name": "Anne", "other_group": {"name": "Pros", "color": "#000"}})"));
    EXPECT_EQ(moved.otherGroupName, "Pros");
    EXPECT_TRUE(moved.moveNotice());
    const auto free = pv::CustomerGroupMember::fromJson(Json::parse(R"({"other_group": "Pros"})"));
    EXPECT_FALSE(free.otherGroupName);
    EXPECT_FALSE(free.moveNotice());
}

TEST(CustomerListing, MissingSectionIsEmptyAndWrittenInOrder)
{
    const auto listing = pv::CustomerListing::fromJson(Json::parse(
        R"({"year": "2024", "national": {"items": [{"customer_id": 3, "customer_name": "ACME", "total_ht": "100,5",
                                                   "documents": [{"id": 1}, 2], "peppol": "0208:3"}],
                                         "total_ht": 100.5, "count": 1}})"));
    EXPECT_EQ(listing.year, 2024);
    EXPECT_TRUE(listing.intracom.items.isEmpty());
    EXPECT_EQ(listing.intracom.totalHt, 0.0);
    EXPECT_EQ(listing.national.items.value(0).raw["peppol"], "0208:3");
    EXPECT_EQ(listing.toJson().dump(),
              R"({"year":2024,"national":{"items":[{"customer_id":3,"customer_code":null,"customer_name":"ACME",)"
              R"("customer_logo":null,"country":null,"country_name":null,"vat_number":null,"total_ht":100.5,)"
              R"("total_tva":0.0,"doc_count":0,"documents":[{"id":1}]}],"total_ht":100.5,"total_tva":0.0,"count":1},)"
              R"("intracom":{"items":[],"total_ht":0.0,"total_tva":0.0,"count":0}})");
}
