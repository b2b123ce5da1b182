#include "theme/gradient_outline_painter.h"

#include "theme/brand_colors.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace pv {

QRectF GradientOutlinePainter::outlineRect(const QRectF &area) const
{
    const qreal half = strokeWidth / 2;
    return area.adjusted(half, half, -half, -half);
}

qreal GradientOutlinePainter::outlineRadius() const
{
    return std::clamp(radius - strokeWidth / 2, 0.0, std::max(0.0, radius));
}

void GradientOutlinePainter::paint(QPainter &painter, const QRectF &area) const
{
    QGradient g = gradient;
    if (g.type() == QGradient::LinearGradient && g.coordinateMode() == QGradient::ObjectMode) {
        // Stretch the unit-square gradient over the whole painted area.
        const auto &lin = static_cast<const QLinearGradient &>(gradient);
        QLinearGradient mapped(area.topLeft() + QPointF(lin.start().x() * area.width(), lin.start().y() * area.height()),
                               area.topLeft() + QPointF(lin.finalStop().x() * area.width(), lin.finalStop().y() * area.height()));
        mapped.setStops(lin.stops());
        g = mapped;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(g), strokeWidth));
    const qreal r = outlineRadius();
    painter.drawRoundedRect(outlineRect(area), r, r);
    painter.restore();
}

namespace {

// Separable box blur run three times: close to a Gaussian at blur/2 sigma.
void blurAlpha(QImage &image, int radius)
{
    if (radius < 1)
        return;
    const int w = image.width();
    const int h = image.height();
    std::vector<int> line(std::max(w, h));
    for (int pass = 0; pass < 3; ++pass) {
        for (int horizontal = 0; horizontal < 2; ++horizontal) {
            const int outer = horizontal ? h : w;
            const int inner = horizontal ? w : h;
            for (int o = 0; o < outer; ++o) {
                auto px = [&](int i) -> uchar & {
                    return horizontal ? image.scanLine(o)[i] : image.scanLine(i)[o];
                };
                for (int i = 0; i < inner; ++i)
                    line[i] = px(i);
                int sum = 0;
                for (int i = -radius; i <= radius; ++i)
                    sum += line[std::clamp(i, 0, inner - 1)];
                for (int i = 0; i < inner; ++i) {
                    px(i) = uchar(sum / (2 * radius + 1));
                    sum += line[std::clamp(i + radius + 1, 0, inner - 1)] - line[std::clamp(i - radius, 0, inner - 1)];
                }
            }
        }
    }
}

} // namespace

void pvPaintBoxShadows(QPainter &painter, const QRectF &rect, qreal radius, const QList<PvBoxShadow> &shadows)
{
    for (const auto &shadow : shadows) {
        const QRectF shape = rect.adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread)
                                 .translated(shadow.offset);
        const int margin = int(std::ceil(shadow.blur)) + 1;
        const QRect bounds = shape.toAlignedRect().adjusted(-margin, -margin, margin, margin);
        if (bounds.isEmpty())
            continue;
        QImage mask(bounds.size(), QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter mp(&mask);
            mp.setRenderHint(QPainter::Antialiasing);
            mp.setPen(Qt::NoPen);
            mp.setBrush(Qt::black);
            const qreal r = std::max(0.0, radius + shadow.spread);
            mp.drawRoundedRect(shape.translated(-bounds.topLeft()), r, r);
        }
        blurAlpha(mask, int(std::lround(shadow.blur / 3)));
        QImage tinted(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        tinted.fill(shadow.color);
        {
            QPainter tp(&tinted);
            tp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            tp.drawImage(0, 0, mask);
        }
        painter.drawImage(bounds.topLeft(), tinted);
    }
}

} // namespace pv
