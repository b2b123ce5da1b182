#pragma once

#include "ui/charts/chart_axis.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

namespace pv {

// A chart of one series over labelled slots (months, days…), as bars or as a
// line over a filled area, on a nice value axis with grid lines. Pointing at
// a slot highlights it and reports it; the geometry comes from
// chart_geometry.h, so what is drawn and what is hit agree.
class PvSeriesChart : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { bars, area };
    using ValueText = std::function<QString(double)>;

    explicit PvSeriesChart(QWidget *parent = nullptr);

    void setKind(Kind kind);
    // Labels and values pair up by index; missing labels show nothing.
    void setSeries(QList<QString> labels, QList<double> values);
    // The text of an axis value (amounts in the caller's format); default: the number.
    void setValueText(ValueText text);

    Kind kind() const { return _kind; }
    const PvAxisTicks &axis() const { return _axis; }
    int hovered() const { return _hovered; }
    // The plot area inside the widget: what is left after the axis labels.
    QRectF plotRect() const;
    // The slot under a point of the widget, or -1.
    int slotAt(const QPointF &point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void hoveredChanged(int slot);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *) override;

private:
    void setHovered(int slot);
    QString valueText(double value) const;

    Kind _kind = Kind::bars;
    QList<QString> _labels;
    QList<double> _values;
    PvAxisTicks _axis;
    ValueText _valueText;
    int _hovered = -1;
};

} // namespace pv
