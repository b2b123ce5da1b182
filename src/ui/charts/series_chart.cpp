#include "ui/charts/series_chart.h"

#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/charts/chart_geometry.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace pv {

namespace {

constexpr int kAxisTicks = 4;
constexpr qreal kBarGap = 0.35;

} // namespace

PvSeriesChart::PvSeriesChart(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    _axis = pvNiceTicks(0, 0, kAxisTicks);
}

void PvSeriesChart::setKind(Kind kind)
{
    _kind = kind;
    update();
}

void PvSeriesChart::setSeries(QList<QString> labels, QList<double> values)
{
    _labels = std::move(labels);
    _values = std::move(values);
    double lo = 0;
    double hi = 0;
    for (double value : _values) {
        if (std::isfinite(value)) {
            lo = std::min(lo, value);
            hi = std::max(hi, value);
        }
    }
    _axis = pvNiceTicks(lo, hi, kAxisTicks);
    setHovered(-1);
    update();
}

void PvSeriesChart::setValueText(ValueText text)
{
    _valueText = std::move(text);
    update();
}

QString PvSeriesChart::valueText(double value) const
{
    if (_valueText)
        return _valueText(value);
    return QLocale().toString(value, 'g', 10);
}

QRectF PvSeriesChart::plotRect() const
{
    const QFontMetricsF metrics(PvText::xs().font());
    qreal labelWidth = 0;
    for (double value : _axis.values)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(valueText(value)));
    const qreal left = labelWidth + PvSpace::s2;
    const qreal bottom = metrics.height() + PvSpace::s2;
    const qreal top = metrics.height() / 2;
    return QRectF(left, top, std::max<qreal>(0, width() - left - PvSpace::s1),
                  std::max<qreal>(0, height() - top - bottom));
}

int PvSeriesChart::slotAt(const QPointF &point) const
{
    const QRectF plot = plotRect();
    if (point.y() < plot.top() || point.y() > plot.bottom())
        return -1;
    return pvSlotAt(plot, int(_values.size()), point.x());
}

QSize PvSeriesChart::sizeHint() const
{
    return QSize(480, 220);
}

QSize PvSeriesChart::minimumSizeHint() const
{
    return QSize(160, 120);
}

void PvSeriesChart::setHovered(int slot)
{
    if (slot == _hovered)
        return;
    _hovered = slot;
    emit hoveredChanged(slot);
    update();
}

void PvSeriesChart::mouseMoveEvent(QMouseEvent *event)
{
    setHovered(slotAt(event->position()));
}

void PvSeriesChart::leaveEvent(QEvent *)
{
    setHovered(-1);
}

void PvSeriesChart::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    const PvTextStyle labelStyle = PvText::xs(theme.textMuted);
    painter.setFont(labelStyle.font());
    const QFontMetricsF metrics(painter.font());

    if (_values.isEmpty()) {
        // Nothing to measure: a bare baseline, no made-up scale.
        painter.setPen(QPen(theme.borderStrong, 1));
        painter.drawLine(QPointF(plot.left(), plot.bottom()), QPointF(plot.right(), plot.bottom()));
        return;
    }
    // Grid lines and their values.
    for (double value : _axis.values) {
        const qreal y = pvChartY(plot, _axis, value);
        painter.setPen(QPen(value == 0 ? theme.borderStrong : theme.divider, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(labelStyle.color);
        const QRectF box(0, y - metrics.height() / 2, plot.left() - PvSpace::s2, metrics.height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, valueText(value));
    }

    // Slot labels, thinned out when they would overlap.
    const qreal slot = plot.width() / _values.size();
    qreal widest = 0;
    for (const QString &label : _labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    const int every = std::max(1, int(std::ceil((widest + PvSpace::s2) / std::max<qreal>(1, slot))));
    for (qsizetype i = 0; i < _values.size() && i < _labels.size(); i += every) {
        const QRectF box(plot.left() + i * slot - (every - 1) * slot / 2, plot.bottom() + PvSpace::s1,
                         slot * every, metrics.height());
        painter.setPen(i == _hovered ? theme.text : labelStyle.color);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, _labels[i]);
    }

    if (_hovered >= 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.hover);
        painter.drawRect(QRectF(plot.left() + _hovered * slot, plot.top(), slot, plot.height()));
    }

    if (_kind == Kind::bars) {
        const QList<QRectF> bars = pvBarRects(plot, _values, _axis, kBarGap);
        for (qsizetype i = 0; i < bars.size(); ++i) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(i == _hovered ? theme.accentInk : theme.accent);
            const qreal radius = std::min<qreal>(PvRadius::rSm, bars[i].width() / 2);
            painter.drawRoundedRect(bars[i], radius, radius);
        }
        return;
    }
    const QList<QPointF> points = pvLinePoints(plot, _values, _axis);
    QColor fill = theme.accent;
    fill.setAlphaF(0.18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(pvAreaPath(plot, points, _axis));
    painter.setPen(QPen(theme.accent, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(points.constData(), int(points.size()));
    if (_hovered >= 0 && _hovered < points.size()) {
        painter.setBrush(theme.surface);
        painter.drawEllipse(points[_hovered], PvSpace::s1, PvSpace::s1);
    }
}

} // namespace pv
