#pragma once

// The fixed palette of named tag colours the user picks from, and the colour
// a tag's colour text paints.

#include "core/i18n/pv_i18n.h"
#include "data/models/tags/tag_color.h"

#include <QString>
#include <array>

namespace pv {

struct Tag;

struct TagColor
{
    const char *hex;   // "#" and six upper-case hexadecimal digits, as the server stores it
    const char *label; // French name, the translation key

    QString hexText() const { return QString::fromLatin1(hex); }
    // The name shown to the user, in the current language.
    QString displayLabel() const;
};

inline constexpr std::array<TagColor, 12> kTagPalette = {{
    {"#FF3B30", PV_TR_NOOP("Rouge")}, {"#FF9500", PV_TR_NOOP("Orange")},
    {"#FFCC00", PV_TR_NOOP("Jaune")}, {"#34C759", PV_TR_NOOP("Vert")},
    {"#00C7BE", PV_TR_NOOP("Menthe")}, {"#30B0C7", PV_TR_NOOP("Turquoise")},
    {"#007AFF", PV_TR_NOOP("Bleu")}, {"#5856D6", PV_TR_NOOP("Indigo")},
    {"#AF52DE", PV_TR_NOOP("Violet")}, {"#FF2D55", PV_TR_NOOP("Rose")},
    {"#A2845E", PV_TR_NOOP("Marron")}, {"#8E8E93", PV_TR_NOOP("Gris")},
}};

// The colour of a colour text; the theme's tag fallback when unreadable.
Argb tagColorFromHex(const QString &text);
// The palette entry equal to the text, else the nearest one in RGB.
const TagColor &tagColorOf(const QString &text);
int tagColorIndex(const QString &text);

// A tag's swatch colour and its palette entry.
Argb tagSwatch(const Tag &tag);
const TagColor &tagColorInfo(const Tag &tag);

} // namespace pv
