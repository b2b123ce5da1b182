#pragma once

#include <QColor>

namespace pv {

// The fixed looks of the offline notices that no theme slot covers.
struct PvOfflinePalette
{
    static constexpr QRgb inlineNoticeLight = 0xFFFFFBEB; // the amber notice's fill in the light theme
};

} // namespace pv
