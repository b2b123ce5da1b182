#pragma once

#include <QGradient>
#include <QRectF>

class QPainter;

namespace pv {

// Strokes a rounded outline with a gradient (the hairline of brand tiles in
// the dark theme).
struct GradientOutlinePainter
{
    QGradient gradient;
    qreal radius = 0;
    qreal strokeWidth = 1;

    // The stroked rectangle: the area deflated by half the stroke width.
    QRectF outlineRect(const QRectF &area) const;
    // (radius − half the stroke width) clamped to [0, radius].
    qreal outlineRadius() const;
    void paint(QPainter &painter, const QRectF &area) const;
};

// Paints CSS-like box shadows behind a rounded rectangle.
struct PvBoxShadow;
void pvPaintBoxShadows(QPainter &painter, const QRectF &rect, qreal radius, const QList<PvBoxShadow> &shadows);

} // namespace pv
