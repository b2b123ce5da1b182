#include "theme/brand_icon_tile.h"

#include "theme/brand_colors.h"
#include "theme/gradient_outline_painter.h"

#include <QPainter>
#include <cmath>

namespace pv {

namespace {
// Room around the tile for its shadows.
constexpr int kShadowMargin = 12;
} // namespace

BrandIconTile::BrandIconTile(QList<QColor> colors, bool dark, QColor base, QWidget *child, qreal size,
                             qreal radius, QWidget *parent)
    : QWidget(parent), _colors(std::move(colors)), _dark(dark), _base(base), _child(child), _size(size),
      _radius(radius)
{
    if (_child)
        _child->setParent(this);
    setFixedSize(sizeHint());
}

QColor BrandIconTile::shadowColor() const
{
    return _colors.isEmpty() ? QColor() : _colors[_colors.size() / 2];
}

QBrush BrandIconTile::fillBrush() const
{
    if (_colors.size() <= 1)
        return _colors.isEmpty() ? QBrush(_base) : QBrush(BrandColors::tileBg(_colors.first(), _base, _dark));
    const QRectF r = tileRect();
    QLinearGradient g(r.topLeft(), r.bottomRight());
    for (int i = 0; i < _colors.size(); ++i)
        g.setColorAt(qreal(i) / (_colors.size() - 1), BrandColors::blend(BrandColors::tileFill(_colors[i], _dark), _base));
    return QBrush(g);
}

QSize BrandIconTile::sizeHint() const
{
    const int side = int(std::ceil(_size)) + 2 * kShadowMargin;
    return QSize(side, side);
}

QRectF BrandIconTile::tileRect() const
{
    return QRectF(kShadowMargin, kShadowMargin, _size, _size);
}

void BrandIconTile::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (_child) {
        const QSize hint = _child->sizeHint();
        const QRectF r = tileRect();
        _child->setGeometry(int(r.center().x() - hint.width() / 2.0), int(r.center().y() - hint.height() / 2.0),
                            hint.width(), hint.height());
    }
}

void BrandIconTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = tileRect();
    if (!_colors.isEmpty())
        pvPaintBoxShadows(p, r, _radius, BrandColors::tileShadow(shadowColor(), _dark));
    p.setPen(Qt::NoPen);
    p.setBrush(fillBrush());
    p.drawRoundedRect(r, _radius, _radius);
    if (_dark && !_colors.isEmpty()) {
        QList<QColor> inks;
        for (const auto &c : _colors)
            inks << BrandColors::ink(c);
        GradientOutlinePainter outline{BrandColors::tileOutline(inks), _radius, 1};
        outline.paint(p, r);
    }
}

} // namespace pv
