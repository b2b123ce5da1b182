#include "features/customer_groups/group_visuals.h"

#include "features/customer_groups/customer_group_style.h"
#include "theme/pv_theme.h"
#include "ui/components/fa_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace pv::customer_groups {

GroupGlyphTile::GroupGlyphTile(qreal side, qreal radius, qreal glyphSize, Look look, QWidget *parent)
    : QWidget(parent)
    , _side(side)
    , _radius(radius)
    , _glyphSize(glyphSize)
    , _look(look)
    , _color(GroupStyle::indigo())
{
    setFixedSize(sizeHint());
}

void GroupGlyphTile::setGroupLook(const QColor &color, PvIconData glyph)
{
    _color = color;
    _glyph = glyph;
    update();
}

QSize GroupGlyphTile::sizeHint() const
{
    return QSize(int(_side), int(_side));
}

void GroupGlyphTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), _radius, _radius);
    QColor fill = _color;
    if (_look == Look::tinted)
        fill.setAlphaF(0.14);
    p.fillPath(path, fill);
    pvPaintIcon(p, QRectF(rect()), _glyph, _glyphSize, _look == Look::solid ? GroupStyle::white() : _color);
}

GroupSwatch::GroupSwatch(const QString &value, const QString &label, Shape shape,
                         std::function<void(const QString &)> onPick, QWidget *parent)
    : QAbstractButton(parent)
    , _value(value)
    , _shape(shape)
{
    setCheckable(true);
    setToolTip(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this, onPick = std::move(onPick)] {
        if (onPick)
            onPick(_value);
    });
}

void GroupSwatch::setCurrent(const QString &color)
{
    setChecked(color.compare(_value, Qt::CaseInsensitive) == 0);
    update();
}

QSize GroupSwatch::sizeHint() const
{
    // Room for the halo and the hover growth around the 32 (or 34) px colour.
    return _shape == Shape::square ? QSize(40, 40) : QSize(40, 40);
}

void GroupSwatch::enterEvent(QEnterEvent *)
{
    _hovered = true;
    update();
}

void GroupSwatch::leaveEvent(QEvent *)
{
    _hovered = false;
    update();
}

void GroupSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PvTheme &theme = PvTheme::of(this);
    const qreal base = _shape == Shape::square ? 32 : 34;
    const qreal side = base * (_hovered && _shape == Shape::square ? 1.12 : 1.0);
    QRectF box(0, 0, side, side);
    box.moveCenter(QRectF(rect()).center());
    const qreal radius = _shape == Shape::square ? 8 : side / 2;
    const QColor color = customerGroupColor(_value);
    if (isChecked() && _shape == Shape::square) {
        // Halo: a ring of the surface colour, then an indigo ring.
        p.setPen(QPen(GroupStyle::indigo(), 2));
        p.drawRoundedRect(box.adjusted(-3, -3, 3, 3), radius + 3, radius + 3);
        p.setPen(QPen(theme.surface, 2));
        p.drawRoundedRect(box.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    }
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    p.fillPath(path, color);
    if (!isChecked())
        return;
    if (_shape == Shape::square) {
        p.setPen(QPen(GroupStyle::slate(), 2));
        p.drawPath(path);
    } else {
        p.setPen(QPen(theme.text, 2.5));
        p.drawEllipse(box.adjusted(-2, -2, 2, 2));
    }
    pvPaintIcon(p, box, FaIcons::byName(QStringLiteral("check")).value_or(FaIcons::kDefault),
                _shape == Shape::square ? 12 : 16, GroupStyle::white());
}

} // namespace pv::customer_groups
