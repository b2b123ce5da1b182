#include "core/json/json_helpers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

using pv::Json;

namespace {

Json parse(const char *text) { return Json::parse(text); }

struct IntCase
{
    const char *json;
    qint64 fallback;
    qint64 expected;
};

} // namespace

TEST(JsonNumberReaders, AsIntReadsNumbersTextsAndRounds)
{
    const IntCase cases[] = {
        {R"("12")", 0, 12},
        {R"("  12 ")", 0, 12},
        {R"("+12")", 0, 12},
        {R"("12,5")", 0, 13},
        {R"("-2,5")", 0, -3},
        {R"("2.5")", 0, 3},
        {R"("12,6")", 0, 13},
        {R"(".5")", 0, 1},
        {R"("5.")", 0, 5},
        {R"("1e3")", 0, 1000},
        {"12.9", 0, 12},
        {"-3.9", 0, -3},
        {"9007199254740993", 0, 9007199254740993LL}, // beyond a double's exact range
        {R"("abc")", 7, 7},
        {"true", 0, 0},
        {"null", 4, 4},
        {"[]", 4, 4},
        {"{}", 4, 4},
        {R"("")", 4, 4},
        {R"("0x1F")", 0, 31},
        {R"("-0x1F")", 0, -31},
        {R"("0X1f")", 0, 31},
        {R"("0x")", 9, 9},
        {R"("1.234,56")", 9, 9},
        {R"("NaN")", 9, 9},
        {R"("Infinity")", 9, 9},
        {R"("99999999999999999999")", 9, 9},
        {"1e30", 9, 9},
        {"18446744073709551615", 9, 9},
        {R"("9223372036854775807")", 0, 9223372036854775807LL},
        {R"("-0x8000000000000000")", 0, std::numeric_limits<qint64>::min()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(pv::asInt(parse(c.json), c.fallback), c.expected);
    }
}

TEST(JsonNumberReaders, AsIntOrNullGivesNoneForUnreadableValues)
{
    EXPECT_EQ(pv::asIntOrNull(Json()), std::nullopt);
    EXPECT_EQ(pv::asIntOrNull(parse(R"("")")), std::nullopt);
    EXPECT_EQ(pv::asIntOrNull(parse("[]")), std::nullopt);
    EXPECT_EQ(pv::asIntOrNull(parse("false")), std::nullopt);
    EXPECT_EQ(pv::asIntOrNull(parse(R"("7.0")")), 7);
    EXPECT_EQ(pv::asIntOrNull(parse("0")), 0);
}

TEST(JsonNumberReaders, AsDoubleAcceptsDecimalCommaOnly)
{
    struct Case
    {
        const char *json;
        double fallback;
        double expected;
    };
    const Case cases[] = {
        {R"("3,75")", 0.0, 3.75},
        {R"("12,50")", 0.0, 12.5},
        {R"(" -1.5e2 ")", 0.0, -150.0},
        {"3", 0.0, 3.0},
        {"2.25", 0.0, 2.25},
        {R"("")", 0.0, 0.0},
        {"null", 1.0, 1.0},
        {R"("1.234,56")", 2.0, 2.0},
        {R"("1 234")", 2.0, 2.0},
        {R"("inf")", 2.0, 2.0},
        {R"("0x10")", 2.0, 2.0},
        {"true", 2.0, 2.0},
        {R"("-Infinity")", 0.0, -INFINITY},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(pv::asDouble(parse(c.json), c.fallback), c.expected);
    }
    EXPECT_TRUE(std::isnan(pv::asDouble(parse(R"("NaN")"))));
    EXPECT_EQ(pv::asDoubleOrNull(parse(R"("x")")), std::nullopt);
    EXPECT_EQ(pv::asDoubleOrNull(parse(R"("0,5")")), 0.5);
}

TEST(JsonNumberReaders, DecimalLiteralIgnoresTheCLocale)
{
    // The application may run with a decimal-comma C locale; the readers must not care.
    const char *old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "fr_BE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no decimal-comma locale installed";
    EXPECT_EQ(pv::parseDecimalLiteral("1.5"), 1.5);
    EXPECT_EQ(pv::parseDecimalLiteral("1,5"), std::nullopt);
    EXPECT_EQ(pv::decimalText(1.5), "1.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
}
