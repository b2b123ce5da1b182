#include "theme/ops_tw_colors.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_data.h"
#include "theme/zeltra_tokens.h"

#include <gtest/gtest.h>

using namespace pv;

namespace {

struct TokenRow
{
    const char *slot;
    quint32 light;
    quint32 dark;
};

// Both colour sets, slot by slot, in field order.
const TokenRow kTokens[] = {
    {"background", 0xFFFAF8FF, 0xFF0B1220},     {"surface", 0xFFFFFFFF, 0xFF111A2E},
    {"surfaceAlt", 0xFFF9FAFB, 0xFF0F172A},     {"hover", 0xFFF9FAFB, 0x1A6366F1},
    {"hoverStrong", 0xFFF3F4F6, 0x2E6366F1},    {"border", 0xFFE5E7EB, 0xFF2C3C5C},
    {"borderStrong", 0xFFD1D5DB, 0xFF5F6F95},   {"divider", 0xFFF3F4F6, 0xFF283756},
    {"text", 0xFF111827, 0xFFE6EBF5},           {"textSecondary", 0xFF4B5563, 0xFFAAB6CC},
    {"textMuted", 0xFF6B7280, 0xFF97A4C2},      {"textFaint", 0xFF9CA3AF, 0xFF8593B4},
    {"inputFill", 0xFFFFFFFF, 0xFF0F172A},      {"inputBorder", 0xFFE5E7EB, 0xFF5F6F95},
    {"focusRing", 0xFF6366F1, 0xFF818CF8},      {"accent", 0xFF4F46E5, 0xFF818CF8},
    {"accentSoft", 0xFFEEF2FF, 0x29818CF8},     {"accentBorder", 0xFFC7D2FE, 0x59818CF8},
    {"accentInk", 0xFF4338CA, 0xFFC7D2FE},      {"brandInk", 0xFF3A0F65, 0xFFC7D2FE},
    {"sidebarFill", 0xF2FFFFFF, 0xEB0F172A},    {"sidebarBorder", 0xFFE2E8F0, 0x2E818CF8},
    {"navText", 0xFF1E293B, 0xFFE2E8F0},        {"navIcon", 0xFF64748B, 0xFF94A3B8},
    {"navActiveFill", 0xFFEEF2FF, 0x29818CF8},  {"navActiveBorder", 0xFFC7D2FE, 0x59818CF8},
    {"navActiveText", 0xFF4338CA, 0xFFC7D2FE},  {"navActiveIcon", 0xFF6366F1, 0xFFA5B4FC},
    {"navAccent", 0xFF818CF8, 0xFF818CF8},      {"sidebarDivider", 0xFFE2E8F0, 0xFF334155},
    {"tableHeaderFill", 0x99F9FAFB, 0xFF0F172A}, {"tableHeaderText", 0xFF6B7280, 0xFF94A3B8},
    {"skeletonBase", 0xFFE5E7EB, 0x0FFFFFFF},   {"skeletonShine", 0xFFF3F4F6, 0x1AFFFFFF},
    {"tooltipFill", 0xFF1E293B, 0xFF1E293B},    {"scrim", 0x80000000, 0x99000000},
};

} // namespace

TEST(PvThemeTokens, BothSetsMatchTheTableSlotBySlotInOrder)
{
    const auto &slotRows = PvTheme::slotList();
    ASSERT_EQ(slotRows.size(), std::size(kTokens));
    EXPECT_FALSE(PvTheme::light().isDark);
    EXPECT_TRUE(PvTheme::dark().isDark);
    for (size_t i = 0; i < slotRows.size(); ++i) {
        SCOPED_TRACE(kTokens[i].slot);
        EXPECT_STREQ(slotRows[i].name, kTokens[i].slot);
        EXPECT_EQ((PvTheme::light().*(slotRows[i].member)).rgba(), kTokens[i].light);
        EXPECT_EQ((PvTheme::dark().*(slotRows[i].member)).rgba(), kTokens[i].dark);
    }
}

TEST(PvThemeInk, LightKeepsTheColourAndDarkLightensUntilReadable)
{
    const QColor translucent = QColor::fromRgba(0x804F46E5);
    EXPECT_EQ(PvTheme::light().ink(translucent).rgba(), translucent.rgba());

    const QColor navy = QColor::fromRgba(0xFF1F2A48);
    const QColor indigo = QColor::fromRgba(0xFF4F46E5);
    const QColor inked = PvTheme::dark().ink(indigo);
    EXPECT_GE(pvContrastRatio(inked, navy), 4.5);
    EXPECT_GT(pvToHsl(inked).lightness, pvToHsl(indigo).lightness);
    EXPECT_NEAR(pvToHsl(inked).hue, pvToHsl(indigo).hue, 1.5);
    // One step less light would not have been enough: the search stops at the first pass.
    PvHsl previous = pvToHsl(inked);
    previous.lightness -= 0.011;
    EXPECT_LT(pvContrastRatio(pvFromHsl(previous), navy), 4.5);

    const QColor readable = QColor::fromRgba(0xFFE6EBF5);
    EXPECT_EQ(PvTheme::dark().ink(readable).rgba(), readable.rgba());

    const QColor half = PvTheme::dark().ink(translucent);
    EXPECT_EQ(half.alpha(), 0x80);
    EXPECT_EQ(half.rgb(), inked.rgb());

    // Each minimum has its own cache entry: a lower bar gives a darker (or equal) ink.
    const QColor loose = PvTheme::dark().ink(indigo, 3.0);
    EXPECT_GE(pvContrastRatio(loose, navy), 3.0);
    EXPECT_LE(pvToHsl(loose).lightness, pvToHsl(inked).lightness);
    EXPECT_EQ(PvTheme::dark().ink(indigo, 3.0).rgba(), loose.rgba());
    EXPECT_EQ(PvTheme::dark().ink(indigo).rgba(), inked.rgba());
}

TEST(PvThemeData, SchemeFollowsTheSetsAndTheFixedRoles)
{
    const PvThemeData light = buildPvTheme(false);
    const PvThemeData dark = buildPvTheme(true);
    EXPECT_EQ(light.colors, &PvTheme::light());
    EXPECT_EQ(dark.colors, &PvTheme::dark());
    EXPECT_EQ(light.scheme.primary.rgba(), 0xFF4F46E5u);
    EXPECT_EQ(dark.scheme.primary.rgba(), 0xFF5F62F0u);
    EXPECT_EQ(dark.scheme.error.rgba(), 0xFFF87171u);
    EXPECT_EQ(dark.scheme.onError.rgba(), 0xFF111827u);
    EXPECT_EQ(dark.scheme.primaryContainer, PvTheme::dark().accentSoft);
    EXPECT_EQ(light.scheme.outline, PvTheme::light().borderStrong);
    EXPECT_EQ(dark.scheme.errorContainer.rgba(), 0x667F1D1Du);
    EXPECT_EQ(light.palette.color(QPalette::Window), PvTheme::light().background);
    EXPECT_EQ(dark.palette.color(QPalette::Base), PvTheme::dark().inputFill);
    EXPECT_EQ(dark.components.switchTrackOff, PvTheme::dark().borderStrong);
    EXPECT_EQ(light.components.switchTrackOff.rgba(), 0xFFE5E7EBu);
    EXPECT_EQ(light.font.families().value(0), QStringLiteral("Inter"));
    // The generated sheet carries the tokens (alpha colours in rgba form).
    EXPECT_TRUE(dark.styleSheet.contains(pvCssColor(PvTheme::dark().inputFill)));
    EXPECT_EQ(pvCssColor(QColor::fromRgba(0x29818CF8)), QStringLiteral("rgba(129, 140, 248, 41)"));
}

TEST(OpsTwColors, FirstKnownClassOfItsPrefixWins)
{
    const QColor fallback = QColor::fromRgba(0xFF000001);
    const QString classes = QStringLiteral("rounded-lg  bg-indigo-50\ttext-indigo-700");
    EXPECT_EQ(OpsTwColors::background(classes, fallback).rgba(), 0xFFEEF2FFu);
    EXPECT_EQ(OpsTwColors::foreground(classes).rgba(), 0xFF4338CAu);
    EXPECT_EQ(OpsTwColors::background(QStringLiteral("bg-teal-100 bg-red-100"), fallback).rgba(), 0xFFFEE2E2u);
    EXPECT_EQ(OpsTwColors::foreground(QString()).rgba(), 0xFF4F46E5u);
    EXPECT_EQ(OpsTwColors::foreground(std::nullopt).rgba(), 0xFF4F46E5u);
    EXPECT_EQ(OpsTwColors::background(std::nullopt, fallback), fallback);
    EXPECT_EQ(OpsTwColors::palette().size(), 45);
    EXPECT_EQ(OpsTwColors::palette().value(QStringLiteral("purple-800")).rgba(), 0xFF7E22CEu);
}

TEST(ZeltraTokens, FollowTheDarkFlag)
{
    ZeltraTokens::isDark = true;
    EXPECT_EQ(ZeltraTokens::textSecondary().rgb(), 0xFFFFFFFFu);
    EXPECT_NEAR(ZeltraTokens::zeltraBorder().alphaF(), 0.14, 0.003);
    ZeltraTokens::isDark = false;
    EXPECT_EQ(ZeltraTokens::textSecondary().rgb(), 0xFF171C2Eu);
    EXPECT_NEAR(ZeltraTokens::textSecondary().alphaF(), 0.66, 0.003);
}
