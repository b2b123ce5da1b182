#include "core/formats/quantity.h"
#include "core/i18n/pv_i18n.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/run_task.h"

using pv::Json;

namespace {

const QString nbsp(QChar(0x00A0));

// Runs the formatting in another language, then returns to French.
class InLanguage
{
public:
    explicit InLanguage(const char *code)
        : _prefs(_dir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat)
    {
        pv::PvI18n::instance().setPreferenceStore(&_prefs);
        pv::test::runTask(pv::PvI18n::instance().setLanguage(QString::fromLatin1(code)));
    }
    ~InLanguage()
    {
        pv::test::runTask(pv::PvI18n::instance().setLanguage(QStringLiteral("fr")));
        pv::PvI18n::instance().setPreferenceStore(nullptr);
    }

private:
    QTemporaryDir _dir;
    QSettings _prefs;
};

} // namespace

TEST(Quantity, Rounding)
{
    const std::pair<double, double> cases[] = {
        {1.0005, 1.001}, {2.0005, 2.001}, {-2.0005, -2.001}, {1.2344, 1.234}, {3.0, 3.0},
        {-0.0004, 0.0}, {std::numeric_limits<double>::infinity(), 0.0}, {std::nan(""), 0.0},
    };
    for (const auto &[value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(pv::roundQty(value), expected);
    }
    EXPECT_FALSE(std::signbit(pv::roundQty(-0.0004)));

    EXPECT_EQ(pv::qtyJson(3.0004).dump(), "3");
    EXPECT_EQ(pv::qtyJson(2.5).dump(), "2.5");
    EXPECT_EQ(pv::qtyJson(-4.0).dump(), "-4");
    EXPECT_TRUE(pv::qtyJson(2.0).is_number_integer());
    EXPECT_TRUE(pv::qtyJson(1e16).is_number_float());
}

TEST(Quantity, Parsing)
{
    const std::pair<const char *, std::optional<double>> cases[] = {
        {" 1 234,5 ", 1234.5},
        {"1\u00a0234,5", 1234.5},
        {"1\u202f234", 1234.0},
        {"1.234,5", std::nullopt},
        {",5", 0.5},
        {"+3", 3.0},
        {"-2,0005", -2.001},
        {"5.", 5.0},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"abc", std::nullopt},
        {"1e3", std::nullopt},
        {"-", std::nullopt},
        {"\u0663", std::nullopt}, // an Arabic-Indic digit is not a quantity digit
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(pv::parseQty(QString::fromUtf8(text)), expected);
    }
}

TEST(Quantity, EditAndDisplayTextsFollowTheLanguage)
{
    EXPECT_EQ(pv::qtyEditText(1234.5), "1234,5");
    EXPECT_EQ(pv::qtyEditText(2), "2");
    EXPECT_EQ(pv::qtyEditText(-0.1255), "-0,126");
    EXPECT_EQ(pv::fmtQty(2, QStringLiteral("kg")), "2 kg");
    EXPECT_EQ(pv::fmtQty(2, QStringLiteral(" pcs ")), "2");
    EXPECT_EQ(pv::fmtQty(2, QStringLiteral("bx")), "2 bx");
    EXPECT_EQ(pv::fmtQty(2), "2");
    EXPECT_EQ(pv::fmtQty(1234567.125, QStringLiteral("m")), "1" + nbsp + "234" + nbsp + "567,125 m");
    EXPECT_EQ(pv::fmtQty(-1234.5), "-1" + nbsp + "234,5");
    EXPECT_EQ(pv::fmtQtySigned(std::nullopt, 0), "0");
    EXPECT_EQ(pv::fmtQtySigned(QStringLiteral("kg"), 1.5), "+1,5 kg");
    EXPECT_EQ(pv::fmtQtySigned(QStringLiteral("kg"), -1.5), "-1,5 kg");
    EXPECT_EQ(pv::fmtQtySigned(std::nullopt, 0.0001), "0");
    {
        InLanguage english("en");
        EXPECT_EQ(pv::qtyEditText(1234.5), "1234.5");
        EXPECT_EQ(pv::fmtQty(1234.5), "1,234.5");
    }
    {
        InLanguage dutch("nl");
        EXPECT_EQ(pv::fmtQty(1234.5, QStringLiteral("l")), "1.234,5 l");
    }
    {
        InLanguage german("de");
        EXPECT_EQ(pv::qtyEditText(0.5), "0,5");
        EXPECT_EQ(pv::fmtQty(-1234567.0), "-1.234.567");
    }
    EXPECT_EQ(pv::fmtQty(1.5), "1,5");
}

TEST(Quantity, DecimalsAndUnits)
{
    EXPECT_EQ(pv::qtyDecimals(QStringLiteral("pièce")), 0);
    EXPECT_EQ(pv::qtyDecimals(QStringLiteral(" DZ ")), 0);
    EXPECT_EQ(pv::qtyDecimals(QStringLiteral("kg")), 3);
    EXPECT_EQ(pv::qtyDecimals(std::nullopt), 0);
    EXPECT_EQ(pv::qtyDecimals(QStringLiteral("  ")), 0);
    EXPECT_EQ(pv::qtyDecimals(QStringLiteral("kg"), 5), 3);
    EXPECT_EQ(pv::qtyDecimals(QStringLiteral("kg"), -1), 0);
    EXPECT_EQ(pv::qtyDecimals(std::nullopt, 2), 2);

    EXPECT_EQ(pv::qtyDecimalsOf(Json("2"), QStringLiteral("kg")), 2);
    EXPECT_EQ(pv::qtyDecimalsOf(Json(2.9), QStringLiteral("kg")), 2);
    EXPECT_EQ(pv::qtyDecimalsOf(Json("2.5"), QStringLiteral("kg")), 3);
    EXPECT_EQ(pv::qtyDecimalsOf(Json(""), QStringLiteral("pc")), 0);
    EXPECT_EQ(pv::qtyDecimalsOf(Json(), QStringLiteral("kg")), 3);

    EXPECT_EQ(pv::qtyUnitOf(Json::parse(R"({"abbreviation": "", "name": "Kilo"})")), std::nullopt);
    EXPECT_EQ(pv::qtyUnitOf(Json::parse(R"({"abbreviation": null, "name": " Kilo "})")), QString("Kilo"));
    EXPECT_EQ(pv::qtyUnitOf(Json::parse(R"({"abbreviation": "kg", "name": "Kilo"})")), QString("kg"));
    EXPECT_EQ(pv::qtyUnitOf(Json::parse(R"({"id": 3})")), std::nullopt);
    EXPECT_EQ(pv::qtyUnitOf(Json(" m² ")), QString("m²"));
    EXPECT_EQ(pv::qtyUnitOf(Json(12)), QString("12"));
    EXPECT_EQ(pv::qtyUnitOf(Json()), std::nullopt);

    EXPECT_TRUE(pv::isPieceUnit(std::nullopt));
    EXPECT_TRUE(pv::isPieceUnit(QStringLiteral(" Pièces")));
    EXPECT_FALSE(pv::isPieceUnit(QStringLiteral("bx")));
    EXPECT_FALSE(pv::isPieceUnit(QStringLiteral("kg")));
}

TEST(Quantity, InputFilter)
{
    const auto two = pv::qtyInputFormatter(2);
    for (const char *ok : {"12,3", "12.34", "", "12.", ",5"}) {
        SCOPED_TRACE(ok);
        EXPECT_TRUE(two.accepts(QString::fromUtf8(ok)));
    }
    for (const char *bad : {"12,345", "1,2,3", "-1", "a", "1e2", "\u0663"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(two.accepts(QString::fromUtf8(bad)));
    }
    const auto whole = pv::qtyInputFormatter(0);
    EXPECT_FALSE(whole.accepts(QStringLiteral("1,5")));
    EXPECT_TRUE(whole.accepts(QStringLiteral("15")));
    const auto signedWhole = pv::qtyInputFormatter(-4, true);
    EXPECT_EQ(signedWhole.decimals, 0);
    EXPECT_TRUE(signedWhole.accepts(QStringLiteral("-")));
    EXPECT_TRUE(signedWhole.accepts(QStringLiteral("-15")));
    EXPECT_FALSE(signedWhole.accepts(QStringLiteral("--1")));
    EXPECT_EQ(pv::qtyInputFormatter(9).decimals, 3);

    EXPECT_TRUE(pv::qtyKeyboard(2).decimalKey);
    EXPECT_FALSE(pv::qtyKeyboard(0).decimalKey);
    EXPECT_TRUE(pv::qtyKeyboard(0, true).signKey);
}
