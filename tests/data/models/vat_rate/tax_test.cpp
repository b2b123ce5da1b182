#include "data/models/vat_rate/tax.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(Tax, ReadsLooseValuesAndWritesEveryKey)
{
    const auto t = pv::Tax::fromJson(Json::parse(R"({"id": "3", "name": "TVA 6%", "rate": "6,0", "is_default": "yes"})"));
    EXPECT_EQ(t.id, 3);
    EXPECT_DOUBLE_EQ(t.rate, 6);
    EXPECT_TRUE(t.isDefault);
    EXPECT_EQ(t.toJson().dump(),
              R"({"id":3,"name":"TVA 6%","rate":6.0,"is_default":true,"shop_id":null,"country_id":null})");
    EXPECT_EQ(pv::Tax::fromJson(Json::parse(R"({"shop_id": 2, "country_id": "21"})")).toJson().dump(),
              R"({"id":0,"name":"","rate":0.0,"is_default":false,"shop_id":2,"country_id":21})");
}
