#include "theme/pv_status_bars.h"

#include <QVBoxLayout>

namespace pv {

PvStatusBarWrapper::PvStatusBarWrapper(QWidget *child, QWidget *parent) : QWidget(parent), _child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

PvDarkStatusBar::PvDarkStatusBar(QWidget *child, QColor barColor, QWidget *parent)
    : PvStatusBarWrapper(child, parent), _barColor(barColor)
{
}

} // namespace pv
