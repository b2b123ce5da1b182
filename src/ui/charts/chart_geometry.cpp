#include "ui/charts/chart_geometry.h"

#include <algorithm>
#include <cmath>

namespace pv {

qreal pvChartY(const QRectF &plot, const PvAxisTicks &axis, double value)
{
    if (!std::isfinite(value))
        value = 0;
    const double span = axis.span() > 0 ? axis.span() : 1;
    const double clamped = std::clamp(value, axis.min, axis.max);
    return plot.bottom() - (clamped - axis.min) / span * plot.height();
}

QList<QRectF> pvBarRects(const QRectF &plot, const QList<double> &values, const PvAxisTicks &axis, qreal gapRatio)
{
    QList<QRectF> bars;
    if (values.isEmpty() || plot.width() <= 0 || plot.height() <= 0)
        return bars;
    gapRatio = std::clamp(gapRatio, qreal(0), qreal(0.9));
    const qreal slot = plot.width() / values.size();
    const qreal width = slot * (1 - gapRatio);
    const qreal zero = pvChartY(plot, axis, 0);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const qreal left = plot.left() + i * slot + (slot - width) / 2;
        const qreal y = pvChartY(plot, axis, values[i]);
        bars.append(QRectF(QPointF(left, std::min(y, zero)), QPointF(left + width, std::max(y, zero))));
    }
    return bars;
}

QList<QPointF> pvLinePoints(const QRectF &plot, const QList<double> &values, const PvAxisTicks &axis)
{
    QList<QPointF> points;
    if (values.isEmpty())
        return points;
    const qreal slot = plot.width() / values.size();
    for (qsizetype i = 0; i < values.size(); ++i)
        points.append(QPointF(plot.left() + (i + 0.5) * slot, pvChartY(plot, axis, values[i])));
    return points;
}

QPainterPath pvAreaPath(const QRectF &plot, const QList<QPointF> &points, const PvAxisTicks &axis)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    const qreal zero = pvChartY(plot, axis, 0);
    path.moveTo(points.first().x(), zero);
    for (const QPointF &point : points)
        path.lineTo(point);
    path.lineTo(points.last().x(), zero);
    path.closeSubpath();
    return path;
}

int pvSlotAt(const QRectF &plot, int count, qreal x)
{
    if (count <= 0 || plot.width() <= 0 || x < plot.left() || x >= plot.right())
        return -1;
    const int slot = int((x - plot.left()) / (plot.width() / count));
    return std::clamp(slot, 0, count - 1);
}

int pvNearestPoint(const QList<QPointF> &points, const QPointF &at, qreal reach)
{
    int best = -1;
    qreal bestDistance = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const qreal distance = std::fabs(points[i].x() - at.x());
        if (distance <= reach && (best < 0 || distance < bestDistance)) {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace pv
