#pragma once

#include "ui/components/icon.h"

#include <QString>
#include <optional>

namespace pv {

// Glyphs of the bundled icon font by name, as written in class strings such
// as "fa-solid fa-globe" ("fas"/"far"/"fab" and a bare name work too).
namespace FaIcons {
// The glyph of a name without "fa-" in a style ("solid", "regular",
// "brands"); a style the font lacks for that icon falls back to one it has.
std::optional<PvIconData> byName(const QString &name, const QString &style = QStringLiteral("solid"));
// The glyph of a class string; an empty or unknown name gives the default
// glyph (a dotted circle).
PvIconData resolve(const std::optional<QString> &classes);
inline constexpr PvIconData kDefault{0xF192, PvIconData::Font::faRegular};
} // namespace FaIcons

} // namespace pv
