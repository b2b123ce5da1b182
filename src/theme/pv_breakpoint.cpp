#include "theme/pv_breakpoint.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace pv {

PvBreakpoint::Value PvBreakpoint::forWidth(qreal width)
{
    if (width < tabletMin)
        return mobile;
    if (width < desktopMin)
        return tablet;
    return desktop;
}

PvBreakpoint::Value PvBreakpoint::of(const QWidget *widget)
{
    if (pvTabletPortrait(widget))
        return mobile;
    qreal width = 0;
    if (widget)
        width = widget->window()->width();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        width = screen->availableGeometry().width();
    return forWidth(width);
}

bool pvTabletPortrait(const QWidget *)
{
    return false;
}

bool pvTabletMobile(const QWidget *)
{
    return false;
}

} // namespace pv
