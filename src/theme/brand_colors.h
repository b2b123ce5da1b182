#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QPointF>

namespace pv {

// One box shadow of a brand tile.
struct PvBoxShadow
{
    QColor color;
    QPointF offset;
    qreal blur = 0;
    qreal spread = 0;
    bool operator==(const PvBoxShadow &) const = default;
};

// The product's magenta-to-cyan gradient and the colours of small brand tiles.
class BrandColors
{
public:
    static const QList<QColor> &gradient();

    static QColor at(qreal t);
    // Lightness clamped to [0.66, 0.78].
    static QColor ink(const QColor &color);
    static QColor tileFill(const QColor &color, bool dark);
    static QColor tileBg(const QColor &color, const QColor &base, bool dark);
    static QColor tileInk(const QColor &color, const QColor &tileBackground, bool dark);
    // Top-left to bottom-right over the unit square (stretch it to the tile).
    static QLinearGradient tileOutline(const QList<QColor> &colors);
    static QList<PvBoxShadow> tileShadow(const QColor &color, bool dark);

    // Source-over compositing of `top` on `bottom`.
    static QColor blend(const QColor &top, const QColor &bottom);
};

} // namespace pv
