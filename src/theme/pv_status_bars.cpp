#include "theme/pv_status_bars.h"
#include "theme/pv_theme.h"

#include <QVBoxLayout>

namespace pv {

PvBarStyle pvThemedOverlayStyle(const PvTheme &theme)
{
    PvBarStyle style;
    style.lightIcons = theme.isDark;
    style.darkBrightness = theme.isDark;
    style.navigationBar = theme.background;
    return style;
}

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
