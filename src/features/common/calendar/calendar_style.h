#pragma once

#include "theme/pv_space.h"

namespace pv::calendar_style {

// The phone month grids: the weekday initials (9-point at line height 1.25),
// the gap below them, and the row heights of the mini and the full grid.
inline constexpr int initialsHeight = PvSpace::s3;
inline constexpr int daysTop = initialsHeight + PvSpace::s1;
inline constexpr int miniRowHeight = PvSpace::s10 + PvSpace::s0_5;
inline constexpr int gridRowMinHeight = PvSpace::s10;

} // namespace pv::calendar_style
