#include "core/json/json_helpers.h"

#include <gtest/gtest.h>

#include <stdexcept>

using pv::Json;

TEST(JsonCollectionReaders, FieldAndFirstOf)
{
    const Json map = Json::parse(R"({"a": null, "b": 0, "c": "x"})");
    EXPECT_EQ(pv::firstOf(map, {"a", "b"}), Json(0));
    EXPECT_EQ(pv::firstOf(map, {"missing", "c"}), Json("x"));
    EXPECT_TRUE(pv::firstOf(map, {"a", "missing"}).is_null());
    EXPECT_TRUE(pv::field(map, "missing").is_null());
    EXPECT_TRUE(pv::field(Json::parse("[1]"), "a").is_null());
    EXPECT_EQ(pv::field(map, "c"), Json("x"));
}

TEST(JsonCollectionReaders, MapsAndLists)
{
    const Json map = Json::parse(R"({"z": 1, "a": 2})");
    EXPECT_EQ(pv::asMap(map), map);
    EXPECT_EQ(pv::asMap(Json::parse("[1]")), Json::object());
    EXPECT_EQ(pv::asMapOrNull(Json(3)), std::nullopt);
    EXPECT_EQ(pv::asMapOrNull(map), map);
    EXPECT_EQ(pv::asList(map), Json::array());
    EXPECT_EQ(pv::asList(Json::parse("[1, null]")), Json::parse("[1, null]"));
}

TEST(JsonCollectionReaders, AsMapList)
{
    EXPECT_EQ(pv::asMapList(Json::parse(R"([{"a": 1}, 2, null, {"b": 2}])")),
              Json::parse(R"([{"a": 1}, {"b": 2}])"));
    EXPECT_EQ(pv::asMapList(Json::parse(R"({"data": [{"a": 1}, "x"]})")), Json::parse(R"([{"a": 1}])"));
    EXPECT_EQ(pv::asMapList(Json::parse(R"({"data": {"data": [{"a": 1}]}})")), Json::array());
    EXPECT_EQ(pv::asMapList(Json::parse(R"({"a": [{"a": 1}]})")), Json::array());
    EXPECT_EQ(pv::asMapList(Json("x")), Json::array());
}

TEST(JsonCollectionReaders, TypedLists)
{
    EXPECT_EQ(pv::asStringList(Json("x")), QStringList{"x"});
    EXPECT_EQ(pv::asStringList(Json::parse(R"([1, null, "a"])")), (QStringList{"1", "a"}));
    EXPECT_EQ(pv::asStringList(Json("")), QStringList{});
    EXPECT_EQ(pv::asStringList(Json(5)), QStringList{});
    EXPECT_EQ(pv::asIntList(Json::parse(R"([1, "2", null, "x", 3.7])")), (QList<qint64>{1, 2, 0, 0, 3}));
    EXPECT_EQ(pv::asIntList(Json("1")), QList<qint64>{});
    EXPECT_EQ(pv::asDoubleList(Json::parse(R"(["1,5", null, 2])")), (QList<double>{1.5, 0.0, 2.0}));
    const auto series = pv::asDoubleSeries(Json::parse(R"({"mar": "1,5", "jan": 2, "feb": null})"));
    const pv::DoubleSeries expected{{"mar", 1.5}, {"jan", 2.0}, {"feb", 0.0}};
    EXPECT_EQ(series, expected);
    EXPECT_TRUE(pv::asDoubleSeries(Json::parse("[1]")).empty());
}

TEST(JsonCollectionReaders, MapListSkipsRowsThatFailToRead)
{
    struct Row
    {
        qint64 id;
    };
    const auto reader = [](const Json &map) {
        if (pv::asText(pv::field(map, "id")) == "bad")
            throw std::runtime_error("unreadable");
        return Row{pv::asInt(pv::field(map, "id"))};
    };
    const auto rows = pv::mapList(Json::parse(R"({"data": [{"id": 1}, {"id": "bad"}, {"id": 3}]})"), reader);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[1].id, 3);
}
