#include "theme/pv_space.h"
#include "ui/components/overlay_scope.h"

#include <QVBoxLayout>

namespace pv {

PvOverlayScope::PvOverlayScope(QWidget *child, QWidget *parent)
    : QWidget(parent), _child(child)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(QMargins());
    layout->setSpacing(PvSpace::none);
    if (child)
        layout->addWidget(child);
}

} // namespace pv
