#include "core/json/json_helpers.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(JsonTextReaders, TextFormOfEveryKind)
{
    struct Case
    {
        Json value;
        QString expected;
    };
    const Case cases[] = {
        {Json("abc"), "abc"},
        {Json(""), ""},
        {Json(42), "42"},
        {Json(-7), "-7"},
        {Json(true), "true"},
        {Json(3.0), "3.0"},
        {Json(12.5), "12.5"},
        {Json(0.1), "0.1"},
        {Json(0.000001), "0.000001"},
        {Json(1e-7), "1e-7"},
        {Json(1.5e-7), "1.5e-7"},
        {Json(1e21), "1e+21"},
        {Json(1.5e21), "1.5e+21"},
        {Json(123456789012345680000.0), "123456789012345680000.0"},
        {Json(-0.25), "-0.25"},
        {Json(0.0), "0.0"},
        {Json(100.0), "100.0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(pv::asText(c.value), c.expected);
    }
}

TEST(JsonTextReaders, FallbackOnlyForNone)
{
    EXPECT_EQ(pv::asText(Json()), "");
    EXPECT_EQ(pv::asText(Json(), "x"), "x");
    EXPECT_EQ(pv::asText(Json(""), "x"), "");
    EXPECT_EQ(pv::asTextOrNull(Json("")), std::nullopt);
    EXPECT_EQ(pv::asTextOrNull(Json()), std::nullopt);
    EXPECT_EQ(pv::asTextOrNull(Json(0)), QString("0"));
    EXPECT_EQ(pv::asTextOrNull(Json("  ")), QString("  "));
    EXPECT_EQ(pv::asText(Json("Élève ✓")), QString::fromUtf8("Élève ✓"));
    EXPECT_EQ(pv::asSlug(Json("  Draft ")), "draft");
    EXPECT_EQ(pv::asSlug(Json()), "");
}

TEST(JsonTextReaders, AsBool)
{
    struct Case
    {
        const char *json;
        bool fallback;
        bool expected;
    };
    const Case cases[] = {
        {R"("YES")", false, true},
        {R"("  on ")", false, true},
        {"2", false, true},
        {R"("1")", false, true},
        {"0.0", true, false},
        {R"("off")", true, false},
        {R"("")", true, false},
        {R"("maybe")", true, true},
        {R"("maybe")", false, false},
        {"null", true, true},
        {"[]", true, true},
        {"false", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.json << c.fallback);
        EXPECT_EQ(pv::asBool(Json::parse(c.json), c.fallback), c.expected);
    }
}
