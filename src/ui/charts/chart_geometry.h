#pragma once

#include "ui/charts/chart_axis.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace pv {

// Where a chart's values sit inside its plot area, computed without painting
// so that the layout and the hit-testing are checked on their own.

// The vertical position of `value` on the axis inside `plot` (top = max).
qreal pvChartY(const QRectF &plot, const PvAxisTicks &axis, double value);

// One bar per value, in equal slots across the plot; `gapRatio` (0…0.9) of
// each slot stays empty. A bar rises from the zero line for a positive value
// and hangs from it for a negative one: its height is never negative, and a
// value that is not finite gives an empty bar on the zero line.
QList<QRectF> pvBarRects(const QRectF &plot, const QList<double> &values, const PvAxisTicks &axis,
                         qreal gapRatio = 0.3);

// The points of a line through the values, one at the centre of each slot.
QList<QPointF> pvLinePoints(const QRectF &plot, const QList<double> &values, const PvAxisTicks &axis);

// The area under a line, closed along the zero line.
QPainterPath pvAreaPath(const QRectF &plot, const QList<QPointF> &points, const PvAxisTicks &axis);

// The slot under `x` (the whole column, so a thin or empty bar is still easy
// to point at), or -1 outside the plot.
int pvSlotAt(const QRectF &plot, int count, qreal x);

// The point nearest to `at` horizontally within `reach`, or -1.
int pvNearestPoint(const QList<QPointF> &points, const QPointF &at, qreal reach);

} // namespace pv
