#include "theme/pv_tone_colors.h"

#include <gtest/gtest.h>

using namespace pv;

// A model names a tone; both theme sets give each tone one colour, so that a
// chip keeps its colour when the theme switches.
TEST(ToneColors, StatusTonesAreOneColourInBothSets)
{
    struct Case { DocStatusTone tone; QRgb color; };
    const Case cases[] = {
        {DocStatusTone::paid, 0xFF22C55E},    {DocStatusTone::overdue, 0xFFEF4444},
        {DocStatusTone::sent, 0xFF3B82F6},    {DocStatusTone::created, 0xFF9CA3AF},
        {DocStatusTone::partial, 0xFFF59E0B}, {DocStatusTone::neutral, 0xFF6B7280},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.tone));
        EXPECT_EQ(pvDocStatusColor(c.tone, PvTheme::light()).rgba(), c.color);
        EXPECT_EQ(pvDocStatusColor(c.tone, PvTheme::dark()).rgba(), c.color);
    }
}

TEST(ToneColors, PillPaletteFollowsTheSurfaceSlots)
{
    for (const PvTheme *theme : {&PvTheme::light(), &PvTheme::dark()}) {
        SCOPED_TRACE(theme->isDark ? "dark" : "light");
        const PillPalette palette = pvPillPalette(*theme);
        EXPECT_EQ(palette.dark, theme->isDark);
        EXPECT_EQ(palette.text, theme->text.rgba());
        EXPECT_EQ(palette.helperText, theme->textMuted.rgba());
        EXPECT_EQ(palette.surfaceVariant, theme->hoverStrong.rgba());
        EXPECT_EQ(palette.cardBorder, theme->border.rgba());
        EXPECT_EQ(palette.accent, 0xFF5902A9u);
    }
    // The light set gives the pills their long-standing light colours.
    const PillPalette light = pvPillPalette(PvTheme::light());
    EXPECT_EQ(light.text, 0xFF111827u);
    EXPECT_EQ(light.helperText, 0xFF6B7280u);
    EXPECT_EQ(light.surfaceVariant, 0xFFF3F4F6u);
    EXPECT_EQ(light.cardBorder, 0xFFE5E7EBu);
}
