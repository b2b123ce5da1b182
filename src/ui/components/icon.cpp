#include "ui/components/icon.h"

#include "theme/pv_fixed_colors.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"

#include <QPainter>
#include <QPainterPath>

namespace pv {

QFont pvIconFont(const PvIconData &icon, qreal pixelSize)
{
    const int px = qMax(1, qRound(pixelSize));
    switch (icon.font) {
    case PvIconData::Font::faSolid:
        return PvFonts::fontAwesome(PvFonts::IconStyle::solid, px);
    case PvIconData::Font::faRegular:
        return PvFonts::fontAwesome(PvFonts::IconStyle::regular, px);
    case PvIconData::Font::faBrands:
        return PvFonts::fontAwesome(PvFonts::IconStyle::brands, px);
    case PvIconData::Font::material:
        break;
    }
    return PvFonts::materialIcons(px);
}

void pvPaintIcon(QPainter &p, const QRectF &box, const PvIconData &icon, qreal pixelSize, const QColor &color)
{
    if (icon.isNull())
        return;
    p.save();
    p.setFont(pvIconFont(icon, pixelSize));
    p.setPen(color);
    // The glyph may be wider than its box: draw it unclipped, centred.
    const QRectF wide(box.center().x() - pixelSize, box.center().y() - pixelSize, pixelSize * 2, pixelSize * 2);
    p.drawText(wide, Qt::AlignCenter, PvFonts::glyph(icon.codePoint));
    p.restore();
}

PvIcon::PvIcon(PvIconData icon, qreal size, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent), _icon(icon), _size(size), _color(color)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
}

QSize PvIcon::sizeHint() const { return QSize(qCeil(_size), qCeil(_size)); }

void PvIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    pvPaintIcon(p, rect(), _icon, _size, _color.value_or(palette().color(QPalette::WindowText)));
}

PvIconBox::PvIconBox(PvIconData icon, qreal size, PvIconBoxOptions options, QWidget *parent)
    : QWidget(parent), _icon(icon), _size(size), _options(std::move(options))
{
    setFixedSize(sizeHint());
}

QColor PvIconBox::resolvedTint() const
{
    const PvTheme &t = PvTheme::of(this);
    if (_options.gradient)
        return _options.tint.value_or(PvFixed::color(PvFixed::white));
    QColor tint = _options.tint.value_or(t.accent);
    const bool lightBackground = _options.background && _options.background->alphaF() >= 1.0
        && pvRelativeLuminance(*_options.background) > 0.5;
    if (!lightBackground)
        tint = t.ink(tint, 3.0);
    return tint;
}

void PvIconBox::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, _size, _size);
    QPainterPath path;
    if (_options.circle)
        path.addEllipse(r);
    else {
        const qreal radius = _options.radius.value_or(_size * 0.3);
        path.addRoundedRect(r, radius, radius);
    }
    if (_options.gradient) {
        QLinearGradient g = *_options.gradient;
        g.setCoordinateMode(QGradient::ObjectMode);
        p.fillPath(path, g);
    } else {
        p.fillPath(path, _options.background.value_or(t.accentSoft));
    }
    pvPaintIcon(p, r, _icon, _options.iconSize.value_or(_size * 0.45), resolvedTint());
}

} // namespace pv
