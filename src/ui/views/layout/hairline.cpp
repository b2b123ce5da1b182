#include "ui/views/layout/hairline.h"

#include "theme/pv_theme.h"

#include <QPainter>

namespace pv {

PvHairline::PvHairline(Qt::Orientation orientation, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent), _color(color)
{
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PvHairline::setColor(std::optional<QColor> color)
{
    _color = color;
    update();
}

void PvHairline::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), _color.value_or(PvTheme::of(this).divider));
}

} // namespace pv
