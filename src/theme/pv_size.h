#pragma once

#include <QtGlobal>

namespace pv {

// Control heights: single-line fields, selects, search bars and buttons.
struct PvSize
{
    static constexpr qreal controlCompact = 38;
    static constexpr qreal control = 40;
    static constexpr qreal controlLarge = 46;
};

} // namespace pv
