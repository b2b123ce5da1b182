#pragma once

#include "theme/pv_space.h"

namespace pv::documents_style {

// Page padding of the document screens by width class, and the gap below the
// shell's top bar that the padding's top follows.
inline constexpr int pagePaddingWide = PvSpace::s6;
inline constexpr int pagePaddingTablet = PvSpace::s4;
inline constexpr int pagePaddingPhone = PvSpace::s2;
inline constexpr int pageTopNudgePhone = PvSpace::s1;

} // namespace pv::documents_style
