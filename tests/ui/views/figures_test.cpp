#include "ui/components/component_test_support.h"

#include "support/fake_clock.h"
#include "theme/pv_theme.h"
#include "ui/components/motion.h"
#include "ui/views/cards/card.h"
#include "ui/views/cards/dashboard_lists.h"
#include "ui/views/cards/stat_number.h"
#include "ui/views/cards/summary_cards.h"

namespace pv::test {
namespace {

TEST(StatNumber, ReadsTheNumberAndItsShapeFromFigureTexts)
{
    const QString nbsp(QChar(0x00A0));
    struct Case
    {
        QString text;
        double value;
        QString prefix, suffix;
        int decimals;
        QString decimal;
        std::optional<QString> group;
    };
    const Case cases[] = {
        {QStringLiteral("12 345,67 €"), 12345.67, {}, QStringLiteral(" €"), 2, QStringLiteral(","), QStringLiteral(" ")},
        {QStringLiteral("45 %"), 45, {}, QStringLiteral(" %"), 0, QStringLiteral(","), std::nullopt},
        {QStringLiteral("-3,5 %"), 3.5, QStringLiteral("-"), QStringLiteral(" %"), 1, QStringLiteral(","), std::nullopt},
        {QStringLiteral("1.234"), 1234, {}, {}, 0, QStringLiteral(","), QStringLiteral(".")},
        {QStringLiteral("1,234.5"), 1234.5, {}, {}, 1, QStringLiteral("."), QStringLiteral(",")},
        {QStringLiteral("1.234.567,891"), 1234567.891, {}, {}, 3, QStringLiteral(","), QStringLiteral(".")},
        {QStringLiteral("0,125"), 125, {}, {}, 0, QStringLiteral(","), QStringLiteral(",")},
        {QStringLiteral("1'234.50"), 1234.5, {}, {}, 2, QStringLiteral("."), QStringLiteral("'")},
        {QStringLiteral("€ 1") + nbsp + QStringLiteral("200"), 1200, QStringLiteral("€ "), {}, 0, QStringLiteral(","), nbsp},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto n = PvStatNumber::tryParse(c.text);
        ASSERT_TRUE(n);
        EXPECT_DOUBLE_EQ(n->value, c.value);
        EXPECT_EQ(n->prefix, c.prefix);
        EXPECT_EQ(n->suffix, c.suffix);
        EXPECT_EQ(n->decimals, c.decimals);
        EXPECT_EQ(n->decimalSeparator, c.decimal);
        EXPECT_EQ(n->groupSeparator, c.group);
    }
    for (const QString &none : {QStringLiteral("1,23456"), QStringLiteral("1234567890123456"), QStringLiteral("1/2"),
                                QStringLiteral("n/a"), QString()}) {
        SCOPED_TRACE(none.toStdString());
        EXPECT_FALSE(PvStatNumber::tryParse(none));
    }
}

TEST(StatNumber, PrintsInBetweenValuesInTheSameShape)
{
    EXPECT_EQ(PvStatNumber::tryParse(QStringLiteral("12 345,67 €"))->format(6172.5), QStringLiteral("6 172,50 €"));
    EXPECT_EQ(PvStatNumber::tryParse(QStringLiteral("-3,5 %"))->format(1.26), QStringLiteral("-1,3 %"));
    EXPECT_EQ(PvStatNumber::tryParse(QStringLiteral("1.234.567,891"))->format(999.5), QStringLiteral("999,500"));
    EXPECT_EQ(PvStatNumber::tryParse(QStringLiteral("0,125"))->format(62), QStringLiteral("62"));
    EXPECT_EQ(PvStatNumber::tryParse(QStringLiteral("45 %"))->format(-0.0), QStringLiteral("0 %"));
}

class FiguresTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        PvMotion::setReduced(false);
    }
    void TearDown() override
    {
        PvMotion::setReduced(true);
        WindowTest::TearDown();
    }
    FakeClock clock;
};

TEST_F(FiguresTest, StatValueCountsAndEndsOnTheExactText)
{
    auto *value = new PvStatValue(QStringLiteral("12 345,67 €"), PvText::xl(), 1, window.get());
    value->show();
    settle();
    EXPECT_EQ(value->shownText(), QStringLiteral("0,00 €"));
    clock.advance(std::chrono::milliseconds(300));
    EXPECT_NE(value->shownText(), QStringLiteral("12 345,67 €"));
    clock.advance(std::chrono::milliseconds(700));
    EXPECT_EQ(value->shownText(), QStringLiteral("12 345,67 €"));

    auto *plain = new PvStatValue(QStringLiteral("n/a"), PvText::xl(), 1, window.get());
    plain->show();
    EXPECT_EQ(plain->shownText(), QStringLiteral("n/a"));
}

TEST_F(FiguresTest, InstantValuesShowTheFinalTextAtOnce)
{
    auto *inner = new PvStatValue(QStringLiteral("45 %"), PvText::xl());
    auto *marker = new PvInstantValues(true, inner, window.get());
    marker->show();
    settle();
    EXPECT_EQ(inner->shownText(), QStringLiteral("45 %"));
    // A later change still counts from the number shown.
    inner->setText(QStringLiteral("90 %"));
    clock.advance(std::chrono::milliseconds(100));
    EXPECT_NE(inner->shownText(), QStringLiteral("90 %"));
}

TEST(Cards, StatBlockRowsFollowTheWidth)
{
    EXPECT_EQ(pvStatBlockRows(920, 230, 4), (QList<int>{4}));
    EXPECT_EQ(pvStatBlockRows(700, 230, 4), (QList<int>{3, 1}));
    EXPECT_EQ(pvStatBlockRows(500, 230, 4), (QList<int>{2, 2}));
    EXPECT_EQ(pvStatBlockRows(400, 230, 4), (QList<int>{1, 1, 1, 1}));
    EXPECT_EQ(pvStatBlockRows(500, 230, 3), (QList<int>{2, 1}));
    EXPECT_EQ(pvDefaultFigure(12.5), QStringLiteral("12.50"));
}

TEST(SummaryCards, GridsAndDeltaPills)
{
    EXPECT_EQ(pvSummaryStripColumns(1000, 190, 5, false), 5);
    EXPECT_EQ(pvSummaryStripColumns(800, 190, 5, false), 4);
    const auto colored = pvSummaryColoredGrid(800, 190, 6);
    EXPECT_EQ(colored.columns, 4);
    EXPECT_DOUBLE_EQ(colored.tileWidth, 191);

    struct Case
    {
        double delta;
        bool goodUp;
        QString text;
        PvDeltaLook::Tone tone;
        bool arrow;
    };
    const Case cases[] = {{3.46, true, QStringLiteral("+3,5 %"), PvDeltaLook::Tone::good, true},
                          {-12.4, true, QStringLiteral("\u221212 %"), PvDeltaLook::Tone::bad, true},
                          {0.04, true, QStringLiteral("+0,0 %"), PvDeltaLook::Tone::neutral, false},
                          {0, true, QStringLiteral("0,0 %"), PvDeltaLook::Tone::neutral, false},
                          {-0.04, true, QStringLiteral("\u22120,0 %"), PvDeltaLook::Tone::neutral, false},
                          {5, false, QStringLiteral("+5,0 %"), PvDeltaLook::Tone::bad, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.delta);
        const auto look = pvDeltaLook(c.delta, c.goodUp);
        EXPECT_EQ(look.text, c.text);
        EXPECT_EQ(look.tone, c.tone);
        EXPECT_EQ(bool(look.arrow), c.arrow);
    }
}

TEST_F(FiguresTest, SummaryStripKeepsTileWidthsOnItsLastRow)
{
    QList<PvSummaryItem> items;
    for (int i = 0; i < 5; ++i)
        items << PvSummaryItem{.label = QStringLiteral("Figure"), .icon = PvIconData{0xE88E}, .value = QStringLiteral("12")};
    auto *strip = new PvSummaryCards(items, {}, window.get());
    strip->resize(800, strip->heightForWidth(800));
    strip->show();
    settle();
    EXPECT_EQ(strip->columnsNow(), 4);
    EXPECT_EQ(strip->tiles().at(4)->width(), strip->tiles().at(0)->width());

    auto *none = new PvSummaryCards({}, {}, window.get());
    EXPECT_EQ(none->heightForWidth(800), 0);
    EXPECT_EQ(pvSummaryFromKpis(window.get(), {new QWidget}), nullptr);
    PvSummaryCards *loading = pvSummaryFromKpis(window.get(), {}, true);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->tileCount(), 4);
    delete loading;
}

TEST(DashboardLists, ServerValuesAndLabels)
{
    EXPECT_EQ(dashboardHexColor(QStringLiteral("#abc")), QColor::fromRgba(0xFFAABBCC));
    EXPECT_EQ(dashboardHexColor(QStringLiteral("6366f1")), QColor::fromRgba(0xFF6366F1));
    EXPECT_EQ(dashboardHexColor(QStringLiteral("#80FF0000")), QColor::fromRgba(0x80FF0000));
    EXPECT_FALSE(dashboardHexColor(QStringLiteral("#abcd")));
    EXPECT_FALSE(dashboardHexColor(QStringLiteral("#zzzzzz")));
    EXPECT_FALSE(dashboardHexColor(QStringLiteral("  ")));

    EXPECT_EQ(dashboardMediaUrl(QStringLiteral("https://cdn.example/a.png")), QStringLiteral("https://cdn.example/a.png"));
    EXPECT_TRUE(dashboardMediaUrl(QStringLiteral("storage//logos///a.png"))->endsWith(QStringLiteral("/storage/logos/a.png")));
    EXPECT_FALSE(dashboardMediaUrl(QString()));
    EXPECT_TRUE(pvIsSvgAddress(QStringLiteral("https://x/flag.SVG?v=3")));
    EXPECT_FALSE(pvIsSvgAddress(QStringLiteral("https://x/a.png?f=.svg")));

    EXPECT_TRUE(pvRankLook(0, true).medal);
    EXPECT_EQ(pvRankLook(2, true).text, QStringLiteral("#3"));
    EXPECT_TRUE(pvRankLook(2, true).gold);
    EXPECT_FALSE(pvRankLook(3, true).gold);
    EXPECT_FALSE(pvRankLook(0, false).medal);

    EXPECT_EQ(pvDocumentsCount(1), QStringLiteral("1 document"));
    EXPECT_EQ(pvDocumentsCount(0), QStringLiteral("0 document"));
    EXPECT_EQ(pvDocumentsCount(2), QStringLiteral("2 documents"));
    EXPECT_EQ(pvSalesCount(0.4), QStringLiteral("0 vente"));
    EXPECT_EQ(pvSalesCount(1), QStringLiteral("1 vente"));
    EXPECT_EQ(pvSalesCount(3), QStringLiteral("3 ventes"));
    const auto fmt = [](double v) { return QString::number(v, 'f', 1); };
    EXPECT_EQ(pvTransactionAmountText(-120.5, true, fmt), QStringLiteral("-120.5"));
    EXPECT_EQ(pvTransactionAmountText(-120.5, false, fmt), QStringLiteral("+120.5"));
    EXPECT_EQ(pvStockLevel(140), 100);
    EXPECT_EQ(pvStockLevel(std::nan("")), 0);
    EXPECT_EQ(pvListSkeletonBars(1), (std::pair<qreal, qreal>{127, 83}));
    EXPECT_EQ(pvListSkeletonBars(4), (std::pair<qreal, qreal>{98, 72}));
}

} // namespace
} // namespace pv::test
