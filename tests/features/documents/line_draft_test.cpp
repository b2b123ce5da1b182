#include "features/documents/form/form_totals.h"
#include "features/documents/form/line_draft.h"
#include "support/decimal_comma_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace pv::documents;

namespace {

struct Typed
{
    const char *qty;
    const char *price;
    const char *discount;
    double rate = 21;
};

std::unique_ptr<LineDraft> lineOf(const Typed &typed)
{
    auto line = std::make_unique<LineDraft>();
    line->title.setText(QStringLiteral("Article"));
    line->quantity.setText(QString::fromUtf8(typed.qty));
    line->unitPrice.setText(QString::fromUtf8(typed.price));
    line->discount.setText(QString::fromUtf8(typed.discount));
    line->taxRate = typed.rate;
    return line;
}

void checkRounding()
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Row { double in; double r2; double r4; };
    const Row rows[] = {
        {1.005, 1.01, 1.005}, {2.675, 2.68, 2.675}, {-1.005, -1.01, -1.005}, {0.1 + 0.2, 0.3, 0.3},
        {30.609060, 30.61, 30.6091}, {100.05, 100.05, 100.05}, {1e308, 1e308, 1e308}, {inf, inf, inf},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.in);
        EXPECT_EQ(round2(row.in), row.r2);
        EXPECT_EQ(round4(row.in), row.r4);
    }
    EXPECT_TRUE(std::isnan(round2(std::nan(""))));
}

void checkLineAmounts()
{
    struct Row
    {
        Typed typed;
        double gross, discount, net, vat, ttc;
    };
    const Row rows[] = {
        {{"2", "12,345", "10"}, 24.69, 2.47, 22.22, 4.67, 26.89},
        {{"1,005", "10", ""}, 10.10, 0, 10.10, 2.12, 12.22},
        {{"3", "0,335", ""}, 1.01, 0, 1.01, 0.21, 1.22},
        {{"1", "", ""}, 0, 0, 0, 0, 0},
        {{"abc", "5", ""}, 0, 0, 0, 0, 0},
        {{"1", "10", "150"}, 10, 10, 0, 0, 0},
        {{"1", "10", "-5"}, 10, 0, 10, 2.1, 12.1},
        {{"1 000", "1,5", "", 6}, 1500, 0, 1500, 90, 1590},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.typed.qty) + " x " + row.typed.price + " - " + row.typed.discount + "%");
        auto line = lineOf(row.typed);
        EXPECT_EQ(line->grossHt(), row.gross);
        EXPECT_EQ(line->discountAmount(), row.discount);
        EXPECT_EQ(line->totalHt(), row.net);
        EXPECT_EQ(line->totalVat(), row.vat);
        EXPECT_EQ(line->totalTtc(), row.ttc);
    }
    for (LineKind kind : {LineKind::section, LineKind::text, LineKind::pageBreak}) {
        SCOPED_TRACE(int(kind));
        auto line = lineOf({"2", "10", ""});
        line->kind = kind;
        EXPECT_EQ(line->grossHt(), 0);
        EXPECT_EQ(line->totalTtc(), 0);
    }
}

} // namespace

TEST(CommercialRounding, HalvesAwayFromZeroAfterFifteenDigits)
{
    checkRounding();
}

TEST(CommercialRounding, SameUnderADecimalCommaCLocale)
{
    pv::test::DecimalCommaLocale locale;
    ASSERT_TRUE(locale.active()) << "no decimal-comma locale could be made";
    checkRounding();
    checkLineAmounts();
}

TEST(LineDraft, AmountsOfTypedLines)
{
    checkLineAmounts();
}

TEST(LineDraft, PricesTypedIncludingVatAndTotalsWorkedBack)
{
    LineDraft line;
    line.setUnitFromTtc(12.10);
    EXPECT_EQ(line.unitPrice.text(), QStringLiteral("10"));
    EXPECT_EQ(line.unitTtc(), 12.10);
    line.setUnitFromTtc(12.01);
    EXPECT_EQ(line.unitPrice.text(), QStringLiteral("9,93"));
    EXPECT_EQ(line.unitTtc(), 12.01);
    line.unitPrice.setText(QStringLiteral("9,93")); // same text: still the typed price
    EXPECT_EQ(line.unitTtc(), 12.01);
    line.setUnitHt(9.93);
    EXPECT_EQ(line.unitTtc(), 12.02);

    struct Row { LinePriceMode mode; const char *qty; const char *disc; double total; const char *stored; };
    const Row rows[] = {
        {LinePriceMode::ttc, "3", "10", 100, "30,6091"},
        {LinePriceMode::ht, "0", "", 50, "50"},
        {LinePriceMode::ht, "4", "", 10, "2,5"},
        {LinePriceMode::ttc, "3", "100", 100, "7"}, // a 100 % discount changes nothing
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.qty) + " / " + row.disc);
        LineDraft l;
        l.quantity.setText(QString::fromLatin1(row.qty));
        l.discount.setText(QString::fromLatin1(row.disc));
        l.unitPrice.setText(QStringLiteral("7"));
        l.setTotalShown(row.mode, row.total);
        EXPECT_EQ(l.unitPrice.text(), QString::fromLatin1(row.stored));
    }
}

TEST(LineDraft, DiscountsInEurosAndMargins)
{
    struct Row { LinePriceMode mode; double amount; bool accepted; const char *stored; };
    const Row rows[] = {
        {LinePriceMode::ht, 10.005, true, "100,05"},
        {LinePriceMode::ht, 10.01, false, "5"},
        {LinePriceMode::ht, 2.5, true, "25"},
        {LinePriceMode::ttc, 1.21, true, "10"},
        {LinePriceMode::ht, 0, true, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.amount);
        LineDraft line;
        line.unitPrice.setText(QStringLiteral("10"));
        line.discount.setText(QStringLiteral("5"));
        EXPECT_EQ(line.setDiscountFromAmount(row.mode, row.amount), row.accepted);
        EXPECT_EQ(line.discount.text(), QString::fromLatin1(row.stored));
    }
    LineDraft line;
    line.unitPrice.setText(QStringLiteral("10"));
    EXPECT_FALSE(line.setDiscountPercent(100.5));
    EXPECT_EQ(line.margin(), std::nullopt);
    line.costPrice.setText(QStringLiteral("0"));
    EXPECT_EQ(line.margin(), 10);
    EXPECT_EQ(line.marginPercent(), 100);
    line.costPrice.setText(QStringLiteral("7,5"));
    EXPECT_EQ(line.marginPercent(), 25);
    line.unitPrice.clear();
    EXPECT_EQ(line.marginPercent(), std::nullopt);
}

TEST(LineDraft, UnreadableNumbersAreToldApartFromEmptyOnes)
{
    struct Row { const char *text; bool unreadable; };
    const Row rows[] = {{"", false}, {"  ", false}, {"12,5", false}, {"1 000", false}, {"12a", true},
                        {"1e999", true}, {"nan", true}, {"--1", true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        FormTextField field{QString::fromLatin1(row.text)};
        EXPECT_EQ(LineDraft::unreadable(field), row.unreadable);
    }
}

TEST(FormTotals, VatPerRateOnTheSummedBase)
{
    struct Row
    {
        std::vector<Typed> lines;
        double subtotal, discount, net, vat, total;
        std::vector<std::pair<double, double>> byRate;
    };
    const Row rows[] = {
        {{{"1", "1,02", ""}, {"1", "1,02", ""}}, 2.04, 0, 2.04, 0.43, 2.47, {{21, 0.43}}},
        {{{"1", "", ""}}, 0, 0, 0, 0, 0, {}},
        {{{"1", "100", "", 21}, {"2", "10", "", 6}, {"1", "0", "", 12}}, 120, 0, 120, 22.2, 142.2,
         {{6, 1.2}, {21, 21}}},
        {{{"1", "-10", "", 21}}, -10, 0, -10, -2.1, -12.1, {{21, -2.1}}},
        {{{"2", "50", "10", 21}, {"1", "33,33", "10", 5.5}}, 133.33, 13.33, 120, 20.55, 140.55,
         {{5.5, 1.65}, {21, 18.9}}},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const Row &row = rows[i];
        std::vector<std::unique_ptr<LineDraft>> owned;
        QList<LineDraft *> lines;
        for (const Typed &typed : row.lines) {
            owned.push_back(lineOf(typed));
            lines << owned.back().get();
        }
        auto section = std::make_unique<LineDraft>(LineDraftInit{.kind = LineKind::section, .unitPrice = 99});
        lines << section.get();
        const FormTotals totals = FormTotals::of(lines);
        EXPECT_EQ(totals.subtotal, row.subtotal);
        EXPECT_EQ(totals.discount, row.discount);
        EXPECT_EQ(totals.net, row.net);
        EXPECT_EQ(totals.vat, row.vat);
        EXPECT_EQ(totals.total, row.total);
        EXPECT_EQ(totals.vatByRate, row.byRate);
    }
}
