#include "ui/components/overlay_scope.h"

#include <QVBoxLayout>

namespace pv {

PvOverlayScope::PvOverlayScope(QWidget *child, QWidget *parent)
    : QWidget(parent), _child(child)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
}

} // namespace pv
