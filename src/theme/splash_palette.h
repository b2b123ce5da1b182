#pragma once

#include <QRgb>

namespace pv {

// The fixed colours of the start-up splash (the same in both themes).
struct SplashPalette
{
    static constexpr QRgb base = 0xFF250A4A;
    static constexpr QRgb backdropTop = 0xFF12082A;
    static constexpr QRgb backdropMid = 0xFF2A0B52;
    static constexpr QRgb backdropEnd = 0xFF4F46E5;
    static constexpr QRgb glowCore = 0x57818CF8;  // indigo at 34 %
    static constexpr QRgb glowMid = 0x1F7C3AED;   // violet at 12 %
    static constexpr QRgb glowOuter = 0x007C3AED;
    static constexpr QRgb shadeClear = 0x0012082A;
    static constexpr QRgb shadeBottom = 0x5512082A;
    static constexpr QRgb rimWhite = 0xD9FFFFFF;
    static constexpr QRgb rimLavender = 0x47E9E4FF;
    static constexpr QRgb rimWhiteEnd = 0x99FFFFFF;
    static constexpr QRgb tagline = 0x9EFFFFFF;
    static constexpr QRgb dots[4] = {0xFF34DBFB, 0xFF9651F0, 0xFFE800E9, 0xFFFE760D};
};

} // namespace pv
