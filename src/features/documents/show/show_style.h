#pragma once

#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"

#include <QColor>

namespace pv::documents::show_style {

// The tones of a document's page: settled, late, still due.
inline QColor settled() { return QColor::fromRgba(PvFixed::green600); }
inline QColor late() { return QColor::fromRgba(PvFixed::red500); }
inline QColor due() { return QColor::fromRgba(PvFixed::amber500); }
inline QColor danger(const PvTheme &) { return QColor::fromRgba(PvFixed::red600); }
inline QColor reviewFill(const PvTheme &t)
{
    QColor c = QColor::fromRgba(PvFixed::amber100);
    if (t.isDark)
        c.setAlphaF(0.12f);
    return c;
}
inline QColor reviewBorder() { return QColor::fromRgba(PvFixed::amber300); }
inline QColor reviewInk() { return QColor::fromRgba(PvFixed::amber600); }
// A tint of `c` behind a tile: stronger in the dark theme.
inline QColor tint(const QColor &c, const PvTheme &t)
{
    QColor out = c;
    out.setAlphaF(t.isDark ? 0.16f : 0.09f);
    return out;
}

constexpr int kTileRadius = 10;
constexpr int kCardGap = PvSpace::s4;
constexpr int kColumnGap = 16;
constexpr int kPhoneBreak = 768;

} // namespace pv::documents::show_style
