#pragma once

#include <QColor>

namespace pv {

// The primitive layer of the colour tokens: the raw scale, the same in the
// light and the dark theme. The theme builds its semantic slots (PvTheme) from
// these values; the design-system controls of src/ui read a few directly for
// their fixed looks (brand indigo, toast gradients). Features, services and the
// application read PvTheme slots only, and models name tones, never colours.
struct PvFixed
{
    static constexpr QRgb white = 0xFFFFFFFF;
    static constexpr QRgb black = 0xFF000000;

    static constexpr QRgb indigo50 = 0xFFEEF2FF;
    static constexpr QRgb indigo100 = 0xFFE0E7FF;
    static constexpr QRgb indigo300 = 0xFFA5B4FC;
    static constexpr QRgb indigo400 = 0xFF818CF8;
    static constexpr QRgb indigo500 = 0xFF6366F1;
    static constexpr QRgb indigo600 = 0xFF4F46E5;
    static constexpr QRgb indigo700 = 0xFF4338CA;
    static constexpr QRgb indigo800 = 0xFF3730A3;
    static constexpr QRgb violet500 = 0xFF8B5CF6;
    static constexpr QRgb violet600 = 0xFF7C3AED;
    static constexpr QRgb purple600 = 0xFF9333EA;
    static constexpr QRgb deepPurple = 0xFF3A0F65;

    static constexpr QRgb red50 = 0xFFFEF2F2;
    static constexpr QRgb red100 = 0xFFFEE2E2;
    static constexpr QRgb red500 = 0xFFEF4444;
    static constexpr QRgb red600 = 0xFFDC2626;
    static constexpr QRgb red300 = 0xFFFCA5A5;
    static constexpr QRgb red700 = 0xFFB91C1C;
    static constexpr QRgb rose500 = 0xFFF43F5E;
    static constexpr QRgb yellow100 = 0xFFFEF9C3;
    static constexpr QRgb yellow600 = 0xFFCA8A04;
    static constexpr QRgb amber400 = 0xFFFBBF24;
    static constexpr QRgb orange500 = 0xFFF97316;
    static constexpr QRgb orange600 = 0xFFEA580C;
    static constexpr QRgb green100 = 0xFFDCFCE7;
    static constexpr QRgb green600 = 0xFF16A34A;
    static constexpr QRgb green700 = 0xFF15803D;
    static constexpr QRgb green50 = 0xFFF0FDF4;
    static constexpr QRgb green300 = 0xFF86EFAC;
    static constexpr QRgb greenNight = 0xFF0D1F14;
    static constexpr QRgb emerald50 = 0xFFECFDF5;
    static constexpr QRgb emerald500 = 0xFF10B981;
    static constexpr QRgb emerald600 = 0xFF059669;
    static constexpr QRgb emerald700 = 0xFF047857;
    static constexpr QRgb blue100 = 0xFFDBEAFE;
    static constexpr QRgb blue400 = 0xFF60A5FA;
    static constexpr QRgb blue600 = 0xFF2563EB;
    static constexpr QRgb slate400 = 0xFF94A3B8;
    static constexpr QRgb slate500 = 0xFF64748B;
    static constexpr QRgb slate800 = 0xFF1E293B;
    static constexpr QRgb slate900 = 0xFF0F172A;
    static constexpr QRgb gray50 = 0xFFF9FAFB;
    static constexpr QRgb gray100 = 0xFFF3F4F6;
    static constexpr QRgb gray200 = 0xFFE5E7EB;
    static constexpr QRgb gray700 = 0xFF374151;
    static constexpr QRgb gray900 = 0xFF111827;

    static constexpr QRgb sky400 = 0xFF38BDF8;
    static constexpr QRgb sky700 = 0xFF0369A1;

    // The API reference: method hues, the amber notice, the group glyphs.
    static constexpr QRgb blue300 = 0xFF93C5FD;
    static constexpr QRgb blue500 = 0xFF3B82F6;
    static constexpr QRgb teal400 = 0xFF2DD4BF;
    static constexpr QRgb amber200 = 0xFFFDE68A;
    static constexpr QRgb amber900 = 0xFF78350F;

    // Phone form fills, the floating notice's amber gradient.
    static constexpr QRgb mobileFormInk = 0xFF312E81;
    static constexpr QRgb noticeFrom = 0xFFE2731C;
    static constexpr QRgb noticeTo = 0xFFB8641E;
    static constexpr QRgb coverKicker = 0xFF8B9CF8;
    static constexpr QRgb gray500 = 0xFF6B7280;
    static constexpr QRgb slate200 = 0xFFE2E8F0;
    static constexpr QRgb red200 = 0xFFFECACA;
    static constexpr QRgb violet400 = 0xFFA78BFA;
    static constexpr QRgb pink500 = 0xFFEC4899;
    static constexpr QRgb green500 = 0xFF22C55E;
    static constexpr QRgb cyan500 = 0xFF06B6D4;
    static constexpr QRgb fuchsia500 = 0xFFD946EF;

    // Tones of the data views and page chrome: the export dialog's format looks,
    // the date picker's slate greys, the dashboard's gold and the phone accents.
    static constexpr QRgb slate50 = 0xFFF8FAFC;
    static constexpr QRgb slate100 = 0xFFF1F5F9;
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
    static constexpr QRgb amber500 = 0xFFF59E0B;
    static constexpr QRgb amber700 = 0xFFB45309;
    static constexpr QRgb amber300 = 0xFFFCD34D;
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
    static constexpr QRgb pink200 = 0xFFFBCFE8;
    static constexpr QRgb fuchsia300 = 0xFFF0ABFC;
    static constexpr QRgb violet300 = 0xFFC4B5FD;
    static constexpr QRgb sky200 = 0xFFBAE6FD;
    static constexpr QRgb sky500 = 0xFF0EA5E9;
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

    // Shadows and scrims.
    static constexpr QRgb shadowSmall = 0x0D000000;
    static constexpr QRgb shadowPanel = 0x1A000000;
    static constexpr QRgb shadowModal = 0x40000000;
    static constexpr QRgb glow = 0x4D6366F1;
    static constexpr QRgb sheetShadow = 0x380F172A;

    // Party list kit: chips of status filters, warning and information notices.
    static constexpr QRgb green200 = 0xFFBBF7D0;
    static constexpr QRgb green800 = 0xFF166534;
    static constexpr QRgb amber50 = 0xFFFFFBEB;
    static constexpr QRgb blue50 = 0xFFEFF6FF;
    static constexpr QRgb blue700 = 0xFF1D4ED8;

    static QColor color(QRgb argb) { return QColor::fromRgba(argb); }
    // `argb` with its alpha replaced by `opacity` (0..1).
    static QColor withOpacity(QRgb argb, qreal opacity)
    {
        QColor c = QColor::fromRgba(argb);
        c.setAlphaF(opacity);
        return c;
    }
};

} // namespace pv
