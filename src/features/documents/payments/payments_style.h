#pragma once

#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"

#include <QColor>

namespace pv::documents::payments_style {

// The colours that carry a meaning in the payment views.
inline QColor paid(const PvTheme &) { return PvFixed::color(PvFixed::green600); }
inline QColor due(const PvTheme &) { return PvFixed::color(PvFixed::orange600); }
inline QColor neutral(const PvTheme &t) { return t.textSecondary; }
inline QColor offset(const PvTheme &t) { return t.isDark ? PvFixed::color(PvFixed::violet400) : PvFixed::color(PvFixed::purple600); }
inline QColor danger(const PvTheme &) { return PvFixed::color(PvFixed::red500); }
inline QColor dangerHover(const PvTheme &) { return PvFixed::color(PvFixed::red600); }
inline QColor amountIn(const PvTheme &) { return PvFixed::color(PvFixed::green600); }
inline QColor amountOut(const PvTheme &) { return PvFixed::color(PvFixed::red500); }
inline QColor peppolWarning(const PvTheme &) { return PvFixed::color(PvFixed::amber600); }
inline QColor detectedStrong(const PvTheme &t) { return t.isDark ? PvFixed::color(PvFixed::emerald300) : PvFixed::color(PvFixed::emerald600); }
inline QColor cardAction(const PvTheme &t) { return t.isDark ? PvFixed::color(PvFixed::violet400) : PvFixed::color(PvFixed::deepPurple); }

inline constexpr qreal kLockedOpacity = 0.55;
inline constexpr int kTileGap = 8;
inline constexpr int kSheetTileGap = 10;

} // namespace pv::documents::payments_style
