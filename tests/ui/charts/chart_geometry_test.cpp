#include "ui/charts/chart_axis.h"
#include "ui/charts/chart_geometry.h"
#include "ui/charts/series_chart.h"

#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace pv::test {
namespace {

TEST(ChartAxis, NiceTicksCoverTheDataFromZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *label;
        double lo, hi;
        int maxTicks;
        double min, max, step;
    };
    const Case cases[] = {
        {"month turnover", 1200, 7300, 4, 0, 8000, 2000},
        {"small amounts", 0, 0.7, 5, 0, 0.8, 0.2},
        {"quarter steps", 0, 9.5, 4, 0, 10, 2.5},
        {"negative and positive", -1600, 2100, 4, -2000, 3000, 1000},
        {"only negative", -930, -10, 5, -1000, 0, 200},
        {"reversed range", 50, 10, 5, 0, 50, 10},
        {"empty range", 0, 0, 5, 0, 1, 0.2},
        {"one value", 5, 5, 5, 0, 5, 1},
        {"not finite", nan, inf, 5, 0, 1, 0.2},
        {"no ticks asked", 0, 100, 0, 0, 100, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const PvAxisTicks ticks = pvNiceTicks(c.lo, c.hi, c.maxTicks);
        EXPECT_DOUBLE_EQ(ticks.min, c.min);
        EXPECT_DOUBLE_EQ(ticks.max, c.max);
        EXPECT_DOUBLE_EQ(ticks.step, c.step);
        ASSERT_FALSE(ticks.values.isEmpty());
        EXPECT_DOUBLE_EQ(ticks.values.first(), c.min);
        EXPECT_NEAR(ticks.values.last(), c.max, c.step * 1e-9);
        for (double value : ticks.values)
            EXPECT_FALSE(std::signbit(value) && value == 0) << "no negative zero label";
    }
}

TEST(ChartAxis, TicksAreExactMultiplesOfTheStep)
{
    const PvAxisTicks ticks = pvNiceTicks(0, 0.7, 7);
    ASSERT_DOUBLE_EQ(ticks.step, 0.1);
    for (qsizetype i = 0; i < ticks.values.size(); ++i)
        EXPECT_NEAR(ticks.values[i], double(i) / 10, 1e-12);
}

TEST(ChartGeometry, BarsRiseFromAndHangBelowTheZeroLine)
{
    const QRectF plot(10, 0, 400, 200);
    const PvAxisTicks axis = pvNiceTicks(-100, 300, 4); // -100 … 300 in 100s
    ASSERT_DOUBLE_EQ(axis.min, -100);
    ASSERT_DOUBLE_EQ(axis.max, 300);
    const qreal zero = pvChartY(plot, axis, 0);
    EXPECT_DOUBLE_EQ(zero, 150);

    const QList<double> values{300, -100, 0, std::numeric_limits<double>::quiet_NaN(), 5000};
    const QList<QRectF> bars = pvBarRects(plot, values, axis, 0.5);
    ASSERT_EQ(bars.size(), values.size());
    struct Case
    {
        const char *label;
        qreal top, bottom;
    };
    const Case cases[] = {
        {"positive reaches the top", 0, 150},
        {"negative hangs to the bottom", 150, 200},
        {"zero is flat on the line", 150, 150},
        {"not a number is flat on the line", 150, 150},
        {"beyond the axis is clamped", 0, 150},
    };
    for (qsizetype i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        EXPECT_GE(bars[i].height(), 0);
        EXPECT_DOUBLE_EQ(bars[i].top(), cases[i].top);
        EXPECT_DOUBLE_EQ(bars[i].bottom(), cases[i].bottom);
        EXPECT_DOUBLE_EQ(bars[i].width(), 40) << "half of an 80-px slot";
        EXPECT_DOUBLE_EQ(bars[i].center().x(), 10 + 80 * (i + 0.5));
    }
}

TEST(ChartGeometry, HitTestingFindsTheSlotAndTheNearestPoint)
{
    const QRectF plot(100, 0, 300, 100); // three slots of 100
    struct Case
    {
        const char *label;
        qreal x;
        int slot;
    };
    const Case cases[] = {
        {"left of the plot", 99.9, -1}, {"first pixel", 100, 0},   {"middle of the first", 150, 0},
        {"slot border", 200, 1},         {"last pixel", 399.9, 2},  {"right edge", 400, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(pvSlotAt(plot, 3, c.x), c.slot);
    }
    EXPECT_EQ(pvSlotAt(plot, 0, 150), -1) << "no slots, nothing to hit";

    const PvAxisTicks axis = pvNiceTicks(0, 10, 5);
    const QList<QPointF> points = pvLinePoints(plot, {2, 8, 5}, axis);
    ASSERT_EQ(points.size(), 3);
    EXPECT_DOUBLE_EQ(points[1].x(), 250);
    EXPECT_DOUBLE_EQ(points[1].y(), 20);
    EXPECT_EQ(pvNearestPoint(points, QPointF(240, 90), 30), 1);
    EXPECT_EQ(pvNearestPoint(points, QPointF(200, 0), 60), 0) << "a tie keeps the first";
    EXPECT_EQ(pvNearestPoint(points, QPointF(320, 0), 10), -1) << "out of reach";

    const QPainterPath area = pvAreaPath(plot, points, axis);
    EXPECT_TRUE(area.contains(QPointF(250, 60)));
    EXPECT_FALSE(area.contains(QPointF(250, 10))) << "above the line";
}

TEST(SeriesChart, PointingHighlightsTheSlotUnderTheMouse)
{
    PvSeriesChart chart;
    chart.resize(480, 220);
    chart.setSeries({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")},
                    {10, 40, 20, 30});
    QList<int> reported;
    QObject::connect(&chart, &PvSeriesChart::hoveredChanged, [&](int slot) { reported << slot; });
    chart.show();
    const QRectF plot = chart.plotRect();
    ASSERT_GT(plot.width(), 0);
    const qreal slot = plot.width() / 4;
    QTest::mouseMove(&chart, QPoint(int(plot.left() + slot * 2.5), int(plot.center().y())));
    EXPECT_EQ(chart.hovered(), 2);
    QTest::mouseMove(&chart, QPoint(int(plot.left() + slot * 2.6), int(plot.center().y())));
    QTest::mouseMove(&chart, QPoint(int(plot.left() / 2), int(plot.center().y())));
    EXPECT_EQ(chart.hovered(), -1) << "over the axis labels";
    EXPECT_EQ(reported, (QList<int>{2, -1})) << "told once per change";

    chart.setSeries({QStringLiteral("x")}, {5});
    EXPECT_DOUBLE_EQ(chart.axis().max, 6) << "0 … 5 in at most four steps of 2";
    EXPECT_EQ(chart.hovered(), -1);
}

} // namespace
} // namespace pv::test
