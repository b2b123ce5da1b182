#pragma once

// Glyphs and fixed tones of the party form screens (Material icon font).

#include "ui/components/icon.h"

namespace pv::party::PartyFormIcons {
inline constexpr PvIconData person{0xE7FD};
inline constexpr PvIconData location{0xE0C8};
inline constexpr PvIconData atSign{0xE0E6};
inline constexpr PvIconData tune{0xE429};
inline constexpr PvIconData verified{0xEF76};
inline constexpr PvIconData shield{0xE9E0};
inline constexpr PvIconData truck{0xE558};
inline constexpr PvIconData tag{0xF05B};
inline constexpr PvIconData camera{0xE412};
inline constexpr PvIconData sparkles{0xE65F};
inline constexpr PvIconData letters{0xEB94};
inline constexpr PvIconData bin{0xE872};
inline constexpr PvIconData link{0xE157};
inline constexpr PvIconData linkOff{0xE16F};
inline constexpr PvIconData bank{0xE84F};
inline constexpr PvIconData wand{0xE663};
inline constexpr PvIconData key{0xE73C};
inline constexpr PvIconData lockOpen{0xE898};
inline constexpr PvIconData lock{0xE897};
inline constexpr PvIconData clock{0xE8B5};
inline constexpr PvIconData refresh{0xE5D5};
inline constexpr PvIconData back{0xE5C4};
inline constexpr PvIconData chevronBack{0xE5CB};
inline constexpr PvIconData openInNew{0xE89E};
inline constexpr PvIconData save{0xE161};
inline constexpr PvIconData flag{0xE153};
inline constexpr PvIconData building{0xE0AF};
inline constexpr PvIconData search{0xE8B6};
inline constexpr PvIconData checkCircle{0xE86C};
inline constexpr PvIconData cancel{0xE5C9};
inline constexpr PvIconData close{0xE5CD};
inline constexpr PvIconData peppol{0xE9F4};
inline constexpr PvIconData calendar{0xE935};
inline constexpr PvIconData shop{0xEA12};
inline constexpr PvIconData help{0xE887};
inline constexpr PvIconData minus{0xE15B};
inline constexpr PvIconData tuneOutline{0xE8B8};
inline constexpr PvIconData shieldCheck{0xE8E8};
inline constexpr PvIconData money{0xE263};
} // namespace pv::party::PartyFormIcons
