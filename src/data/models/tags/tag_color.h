#pragma once

// Colours as 32-bit ARGB values (alpha in the top byte) and the tag colour a
// new tag gets. The palette of named tag colours belongs to the theme.

#include "data/models/server_color_defaults.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace pv {

using Argb = std::uint32_t;

inline constexpr const char *kDefaultTagColor = kServerTagColor;

// "#0af", "00AAFF", "80FF0000" ...; none for anything else.
std::optional<Argb> tagArgbOf(const QString &text);

} // namespace pv
