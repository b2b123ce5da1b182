#pragma once

#include <QColor>

namespace pv {

// The fixed looks of the navigation: the universal search's chosen chip,
// selection bar, tag mark and highlights, the assistant orb's plasma and the
// dots loader. The same in both themes unless named for one.
struct PvNavPalette
{
    static constexpr QRgb searchIndigo = 0xFF6366F1;
    static constexpr QRgb searchViolet = 0xFF8B5CF6;
    static constexpr QRgb searchTagPink = 0xFFEC4899;
    static constexpr QRgb searchFailure = 0xFFEF4444;
    static constexpr QRgb searchHighlightLight = 0xFFFEF3C7;
    static constexpr QRgb searchHighlightDark = 0xFFF59E0B; // at 35 %
    static constexpr QRgb websiteEntry = 0xFF0EA5E9;

    static constexpr QRgb orbDisc = 0xFF3A0F65;
    static constexpr QRgb orbGlow = 0xFFB13BD9;
    static constexpr QRgb orbPink = 0xFFFF45A4;
    static constexpr QRgb orbViolet = 0xFF8B5CF6;
    static constexpr QRgb orbIndigo = 0xFF6366F1;
    static constexpr QRgb dots[4] = {0xFFFF2DAF, 0xFFFF7A2F, 0xFF8B5CF6, 0xFF22D3EE};

    // The phone bars: the tab pill, its lens, the glyphs and the dock badge.
    static constexpr QRgb phonePillDark = 0xFF1E1E26;
    static constexpr QRgb phoneAccentLight = 0xFF5902A9;
    static constexpr QRgb phoneAccentDark = 0xFF818CF8;
    static constexpr QRgb phoneBadge = 0xFFFF3B30;
    // The assistant quick menu: the light backdrop tint, the cards' dark fill
    // and the hero card's gradient.
    static constexpr QRgb intelBackdropLight = 0xFF140A2E;
    static constexpr QRgb intelCardDark = 0xFF1C1A26;
    static constexpr QRgb intelHeroFrom = 0xFF7C3AED;
    static constexpr QRgb intelHeroMid = 0xFFA78BFA;
    static constexpr QRgb intelHeroTo = 0xFF38BDF8;
    // The ink of the amber alert action pills, and of the white ones on the
    // frosted hero card, whose fill is a deep violet (drawn at 62 %).
    static constexpr QRgb alertWarningInk = 0xFF1C1917;
    static constexpr QRgb alertWhiteInk = 0xFF5902A9;
    static constexpr QRgb heroCardFill = 0xFF160B33;
};

} // namespace pv
