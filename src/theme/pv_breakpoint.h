#pragma once

#include <QtGlobal>

class QWidget;

namespace pv {

// Responsive classes of a width in logical pixels.
struct PvBreakpoint
{
    enum Value { mobile, tablet, desktop };

    static constexpr qreal tabletMin = 768;
    static constexpr qreal desktopMin = 1024;

    // Below 768 mobile, from 768 tablet, from 1024 desktop.
    static Value forWidth(qreal width);
    // The class of the widget's window width (tablet portrait counts as mobile).
    static Value of(const QWidget *widget);
};

// The tablet rules stay off on the desktop device class, the only one built.
bool pvTabletPortrait(const QWidget *widget);
bool pvTabletMobile(const QWidget *widget);

} // namespace pv
