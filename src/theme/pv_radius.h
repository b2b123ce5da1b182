#pragma once

#include <QtGlobal>

namespace pv {

// Corner radii, each applied to all four corners.
struct PvRadius
{
    static constexpr qreal rSm = 4;
    static constexpr qreal r = 6;
    static constexpr qreal rBase = 8;
    static constexpr qreal rMd = 12;
    static constexpr qreal rLg = 16;
    static constexpr qreal rXl = 20;
    static constexpr qreal rXxl = 24;
    static constexpr qreal rFull = 9999;
};

} // namespace pv
