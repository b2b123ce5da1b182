#pragma once

#include "theme/pv_fixed_colors.h"

#include <QColor>

namespace pv {

// Fixed tones of the data views and page chrome that the shared fixed set
// does not carry: the export dialog's format looks, the date picker's slate
// greys, the dashboard's gold and the phone accents. They are the same in
// both themes; every other colour comes from PvTheme.
struct PvViewColor
{
    static constexpr QRgb slate50 = 0xFFF8FAFC;
    static constexpr QRgb slate100 = 0xFFF1F5F9;
    static constexpr QRgb slate200 = 0xFFE2E8F0;
    static constexpr QRgb slate400 = 0xFF94A3B8;
    static constexpr QRgb slate500 = 0xFF64748B;
    static constexpr QRgb slate600 = 0xFF475569;
    static constexpr QRgb slate700 = 0xFF334155;
    static constexpr QRgb slate300 = 0xFFCBD5E1;
    static constexpr QRgb gray300 = 0xFFD1D5DB;
    static constexpr QRgb gray400 = 0xFF9CA3AF;
    static constexpr QRgb gray600 = 0xFF4B5563;
    static constexpr QRgb gray800 = 0xFF1F2937;
    static constexpr QRgb pickerBand = 0xFFFAFBFC;
    static constexpr QRgb violet50 = 0xFFF5F3FF;
    static constexpr QRgb purple500 = 0xFFA855F7;
    static constexpr QRgb indigo200 = 0xFFC7D2FE;
    static constexpr QRgb indigo900 = 0xFF312E81;
    static constexpr QRgb amber600 = 0xFFD97706;
    static constexpr QRgb amber100 = 0xFFFEF3C7;
    static constexpr QRgb yellow500 = 0xFFEAB308;
    static constexpr QRgb emerald100 = 0xFFD1FAE5;
    static constexpr QRgb emerald200 = 0xFFA7F3D0;
    static constexpr QRgb emerald300 = 0xFF6EE7B7;
    static constexpr QRgb emerald400 = 0xFF34D399;
    static constexpr QRgb teal600 = 0xFF0D9488;
    static constexpr QRgb red400 = 0xFFF87171;
    static constexpr QRgb rose600 = 0xFFE11D48;
    static constexpr QRgb rose200 = 0xFFFECDD3;
    static constexpr QRgb pink400 = 0xFFF472B6;
    static constexpr QRgb fuchsia300 = 0xFFF0ABFC;
    static constexpr QRgb violet300 = 0xFFC4B5FD;
    static constexpr QRgb sky200 = 0xFFBAE6FD;
    static constexpr QRgb sky500 = 0xFF0EA5E9;
    static constexpr QRgb green500 = 0xFF16A34A;
    static constexpr QRgb dialogInk = 0xFF110C1E;
    static constexpr QRgb mobileAccentLight = 0xFF5902A9;
    static constexpr QRgb mobileAccentDark = 0xFF818CF8;
    static constexpr QRgb settingsMagenta = 0xFFD100E9;
    static constexpr QRgb settingsViolet = 0xFF9651F0;
    static constexpr QRgb settingsBlueDark = 0xFF6B8EF5;
    static constexpr QRgb settingsCyanDark = 0xFF34DBFB;
    static constexpr QRgb settingsVioletLight = 0xFF7C5CF2;
    static constexpr QRgb frostDark = 0xFF1E1E26;
    static constexpr QRgb navBarDark = 0xFF0E1220;
    static constexpr QRgb slateDark = 0xFF5F6F95;
    static constexpr QRgb shadowCard1 = 0x0A0F172A;
    static constexpr QRgb shadowCard2 = 0x060F172A;
    static constexpr QRgb rangeBandLight = 0x1F6366F1;
    static constexpr QRgb rangeBandDark = 0x29818CF8;
    static constexpr QRgb rangeCapShadow = 0x596366F1;

    static QColor c(QRgb argb) { return QColor::fromRgba(argb); }
    static QColor a(QRgb argb, qreal opacity)
    {
        QColor col = QColor::fromRgba(argb);
        col.setAlphaF(opacity);
        return col;
    }
};

} // namespace pv
