#include "app/alerts/hero_alert_look.h"
#include "ui/components/fa_icons.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

TEST(HeroAlertLook, AccentsIconsAndButtonStyles)
{
    struct Accent
    {
        const char *tone;
        QRgb dark;
        QRgb light;
    };
    const Accent accents[] = {
        {"violet", 0xFFA78BFA, 0xFF7C3AED}, {"indigo", 0xFFA5B4FC, 0xFF4F46E5}, {"emerald", 0xFF34D399, 0xFF047857},
        {"sky", 0xFF38BDF8, 0xFF0369A1},    {"red", 0xFFFCA5A5, 0xFFDC2626},    {"amber", 0xFFFBBF24, 0xFFB45309},
        {"pink", 0xFFFBBF24, 0xFFB45309},
    };
    for (const Accent &row : accents) {
        SCOPED_TRACE(row.tone);
        EXPECT_EQ(heroAlertAccent(QString::fromLatin1(row.tone), true).rgba(), row.dark);
        EXPECT_EQ(heroAlertAccent(QString::fromLatin1(row.tone), false).rgba(), row.light);
    }

    struct Icon
    {
        const char *name;
        const char *faName;
        const char *style;
    };
    const Icon icons[] = {
        {"ri-scales-3-line", "scale-balanced", "solid"}, {"RI-Leaf-Fill", "leaf", "solid"},
        {"ri-rocket-line", "bell", "regular"},           {"calendar-check-line", "calendar-check", "regular"},
        {"  sparkling-2 ", "wand-magic-sparkles", "solid"}, {"", "bell", "regular"},
    };
    for (const Icon &row : icons) {
        SCOPED_TRACE(row.name);
        const std::optional<PvIconData> expected =
            FaIcons::byName(QString::fromLatin1(row.faName), QString::fromLatin1(row.style));
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(heroAlertIcon(QString::fromLatin1(row.name)), *expected);
    }

    EXPECT_EQ(heroAlertCtaStyle(QStringLiteral("amber"), false), ShellAlertCtaStyle::warning);
    EXPECT_EQ(heroAlertCtaStyle(QStringLiteral("indigo"), false), ShellAlertCtaStyle::brand);
    EXPECT_EQ(heroAlertCtaStyle(QStringLiteral("amber"), true), ShellAlertCtaStyle::white);
}

} // namespace
} // namespace pv
