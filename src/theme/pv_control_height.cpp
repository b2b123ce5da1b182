#include "theme/pv_control_height.h"

#include <QVBoxLayout>
#include <cmath>

namespace pv {

PvControlHeight::PvControlHeight(qreal height, QWidget *child, QWidget *parent)
    : QWidget(parent), _height(height)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

void PvControlHeight::setHeight(qreal height)
{
    if (height == _height && !std::isnan(height))
        return;
    _height = height;
    emit heightChanged(height);
}

PvControlHeight *PvControlHeight::nearest(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *found = qobject_cast<PvControlHeight *>(w))
            return found;
    }
    return nullptr;
}

std::optional<qreal> PvControlHeight::of(const QWidget *widget)
{
    if (const auto *found = nearest(widget))
        return found->height();
    return std::nullopt;
}

} // namespace pv
