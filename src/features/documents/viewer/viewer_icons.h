#pragma once

#include "ui/components/icon.h"

namespace pv::documents::viewer {

// The glyphs and sizes the PDF viewers share.
inline constexpr PvIconData kZoomOutIcon{0xF010, PvIconData::Font::faSolid};
inline constexpr PvIconData kZoomInIcon{0xF00E, PvIconData::Font::faSolid};
inline constexpr PvIconData kExpandIcon{0xF065, PvIconData::Font::faSolid};
inline constexpr PvIconData kWidthIcon{0xF337, PvIconData::Font::faSolid};
inline constexpr PvIconData kUpIcon{0xF062, PvIconData::Font::faSolid};
inline constexpr PvIconData kDownIcon{0xF063, PvIconData::Font::faSolid};
inline constexpr PvIconData kFullScreenIcon{0xF31E, PvIconData::Font::faSolid};
inline constexpr PvIconData kPrintIcon{0xF02F, PvIconData::Font::faSolid};
inline constexpr PvIconData kShareIcon{0xF1E0, PvIconData::Font::faSolid};
inline constexpr PvIconData kPdfIcon{0xF1C1, PvIconData::Font::faSolid};
inline constexpr PvIconData kCaretIcon{0xF0D7, PvIconData::Font::faSolid};
inline constexpr PvIconData kEyeIcon{0xF06E, PvIconData::Font::faSolid};
inline constexpr PvIconData kDownloadIcon{0xF019, PvIconData::Font::faSolid};
inline constexpr PvIconData kPlaneIcon{0xF1D8, PvIconData::Font::faSolid};
inline constexpr PvIconData kExternalIcon{0xF35D, PvIconData::Font::faSolid};
inline constexpr PvIconData kWarningIcon{0xF071, PvIconData::Font::faSolid};
// A summary sheet shown in place of the pages is at most this wide.
inline constexpr int kFallbackMaxWidth = 640;

} // namespace pv::documents::viewer
