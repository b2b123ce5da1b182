#pragma once

#include "theme/pv_theme.h"
#include "theme/pv_tones.h"

#include <QWidget>

namespace pv::documents::style {

// The few tones of the document form, all from the theme.
inline const PvTheme &theme(const QWidget *w) { return PvTheme::of(w); }
inline QColor positive(const QWidget *w) { return pvBadgeTone(PvBadgeVariant::success, theme(w).isDark).strong; }
inline QColor negative(const QWidget *w) { return pvBadgeTone(PvBadgeVariant::danger, theme(w).isDark).strong; }
inline QColor invalidFill(const QWidget *w) { return pvBadgeTone(PvBadgeVariant::danger, theme(w).isDark).soft; }
inline PvBannerTone notice(const QWidget *w) { return pvBannerTone(PvBannerVariant::warning, theme(w).isDark); }

// Text on the accent gradient: the light surface in both themes.
inline QColor onAccent(const QWidget *) { return PvTheme::light().surface; }
inline QColor onAccentMuted(const QWidget *w)
{
    QColor c = onAccent(w);
    c.setAlphaF(0.8f);
    return c;
}

constexpr int kCardPadding = 16;
constexpr int kRowGap = 8;
constexpr int kCardRadius = 14;
constexpr int kChipRadius = 6;

} // namespace pv::documents::style
