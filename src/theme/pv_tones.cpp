#include "theme/pv_tones.h"

namespace pv {

namespace {

QColor c(QRgb argb) { return QColor::fromRgba(argb); }
QColor a(QRgb argb, qreal opacity)
{
    QColor col = QColor::fromRgba(argb);
    col.setAlphaF(opacity);
    return col;
}

QLinearGradient gradient(QRgb from, QRgb to, bool diagonal)
{
    QLinearGradient g(0, 0, 1, diagonal ? 1 : 0);
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0, c(from));
    g.setColorAt(1, c(to));
    return g;
}

} // namespace

PvBadgeTone pvBadgeTone(PvBadgeVariant variant, bool dark)
{
    switch (variant) {
    case PvBadgeVariant::success:
        return dark ? PvBadgeTone{a(0xFF064E3B, 0.4), c(0xFF6EE7B7), c(0xFF22C55E)}
                    : PvBadgeTone{c(0xFFECFDF5), c(0xFF047857), c(0xFF22C55E)};
    case PvBadgeVariant::danger:
        return dark ? PvBadgeTone{a(0xFF7F1D1D, 0.4), c(0xFFFCA5A5), c(0xFFEF4444)}
                    : PvBadgeTone{c(0xFFFEF2F2), c(0xFFDC2626), c(0xFFEF4444)};
    case PvBadgeVariant::warning:
        return dark ? PvBadgeTone{a(0xFF78350F, 0.4), c(0xFFFCD34D), c(0xFFF59E0B)}
                    : PvBadgeTone{c(0xFFFEF3C7), c(0xFFB45309), c(0xFFF59E0B)};
    case PvBadgeVariant::info:
        return dark ? PvBadgeTone{a(0xFF1E3A8A, 0.4), c(0xFF93C5FD), c(0xFF3B82F6)}
                    : PvBadgeTone{c(0xFFEFF6FF), c(0xFF2563EB), c(0xFF3B82F6)};
    case PvBadgeVariant::neutral:
        return dark ? PvBadgeTone{a(0xFF334155, 0.6), c(0xFFE2E8F0), c(0xFF64748B)}
                    : PvBadgeTone{c(0xFFF3F4F6), c(0xFF4B5563), c(0xFF6B7280)};
    case PvBadgeVariant::indigo:
        return dark ? PvBadgeTone{a(0xFF312E81, 0.4), c(0xFFA5B4FC), c(0xFF6366F1)}
                    : PvBadgeTone{c(0xFFE0E7FF), c(0xFF4F46E5), c(0xFF6366F1)};
    case PvBadgeVariant::purple:
        return dark ? PvBadgeTone{a(0xFF581C87, 0.4), c(0xFFD8B4FE), c(0xFF9333EA)}
                    : PvBadgeTone{c(0xFFF3E8FF), c(0xFF9333EA), c(0xFF9333EA)};
    case PvBadgeVariant::dark:
        return dark ? PvBadgeTone{c(0xFFE2E8F0), c(0xFF0F172A), c(0xFFE2E8F0)}
                    : PvBadgeTone{c(0xFF111827), c(0xFFFFFFFF), c(0xFF111827)};
    case PvBadgeVariant::outline:
        return dark ? PvBadgeTone{QColor(Qt::transparent), c(0xFFE2E8F0), c(0xFF4B5563)}
                    : PvBadgeTone{QColor(Qt::transparent), c(0xFF4B5563), c(0xFF4B5563)};
    }
    return {};
}

PvBannerTone pvBannerTone(PvBannerVariant variant, bool dark)
{
    const QColor message = dark ? c(0xFFAAB6CC) : c(0xFF374151);
    switch (variant) {
    case PvBannerVariant::warning:
        return dark ? PvBannerTone{a(0xFFF59E0B, 0.12), a(0xFFF59E0B, 0.2), c(0xFFFBBF24), c(0xFFFCD34D), message,
                                   gradient(0xFFF97316, 0xFFF59E0B, false)}
                    : PvBannerTone{c(0xFFFFFBEB), c(0xFFFEF3C7), c(0xFFD97706), c(0xFFB45309), message,
                                   gradient(0xFFF97316, 0xFFF59E0B, false)};
    case PvBannerVariant::info:
        return dark ? PvBannerTone{a(0xFF3B82F6, 0.12), a(0xFF3B82F6, 0.2), c(0xFF93C5FD), c(0xFF93C5FD), message,
                                   gradient(0xFF2563EB, 0xFF3B82F6, false)}
                    : PvBannerTone{c(0xFFEFF6FF), c(0xFFDBEAFE), c(0xFF2563EB), c(0xFF1D4ED8), message,
                                   gradient(0xFF2563EB, 0xFF3B82F6, false)};
    case PvBannerVariant::success:
        return dark ? PvBannerTone{a(0xFF10B981, 0.12), a(0xFF10B981, 0.2), c(0xFF6EE7B7), c(0xFF6EE7B7), message,
                                   gradient(0xFF10B981, 0xFF059669, true)}
                    : PvBannerTone{c(0xFFECFDF5), c(0xFFD1FAE5), c(0xFF059669), c(0xFF047857), message,
                                   gradient(0xFF10B981, 0xFF059669, true)};
    case PvBannerVariant::danger:
        return dark ? PvBannerTone{a(0xFFEF4444, 0.12), a(0xFFEF4444, 0.2), c(0xFFFCA5A5), c(0xFFFCA5A5), message,
                                   gradient(0xFFDC2626, 0xFFEF4444, false)}
                    : PvBannerTone{c(0xFFFEF2F2), c(0xFFFEE2E2), c(0xFFDC2626), c(0xFFB91C1C), message,
                                   gradient(0xFFDC2626, 0xFFEF4444, false)};
    case PvBannerVariant::indigo:
        return dark ? PvBannerTone{a(0xFF6366F1, 0.12), a(0xFF6366F1, 0.2), c(0xFFA5B4FC), c(0xFFC7D2FE), message,
                                   gradient(0xFF6366F1, 0xFF8B5CF6, true)}
                    : PvBannerTone{c(0xFFEEF2FF), c(0xFFE0E7FF), c(0xFF4F46E5), c(0xFF4338CA), message,
                                   gradient(0xFF6366F1, 0xFF8B5CF6, true)};
    }
    return {};
}

const QList<QColor> &pvAvatarColors()
{
    static const QList<QColor> colors{c(0xFF10B981), c(0xFF3B82F6), c(0xFF6366F1), c(0xFFEC4899),
                                      c(0xFFEF4444), c(0xFFF97316), c(0xFFA855F7), c(0xFF06B6D4)};
    return colors;
}

QColor pvAvatarMissingColor() { return c(0xFF9CA3AF); }

std::pair<QColor, QColor> pvPartyTileColors(int index, bool dark)
{
    static const QRgb table[12][4] = {
        {0xFFE0E7FF, 0xFF4338CA, 0xFF2E2F6B, 0xFFA5B4FC}, {0xFFDBEAFE, 0xFF1D4ED8, 0xFF1E3358, 0xFF93C5FD},
        {0xFFE0F2FE, 0xFF0369A1, 0xFF173A52, 0xFF7DD3FC}, {0xFFCCFBF1, 0xFF0F766E, 0xFF16413E, 0xFF5EEAD4},
        {0xFFD1FAE5, 0xFF047857, 0xFF16402F, 0xFF6EE7B7}, {0xFFFEF3C7, 0xFFB45309, 0xFF45341A, 0xFFFCD34D},
        {0xFFFFEDD5, 0xFFC2410C, 0xFF4A2C1C, 0xFFFDBA74}, {0xFFFFE4E6, 0xFFBE123C, 0xFF4A1F2A, 0xFFFDA4AF},
        {0xFFFCE7F3, 0xFFBE185D, 0xFF47203A, 0xFFF9A8D4}, {0xFFF3E8FF, 0xFF7E22CE, 0xFF38234F, 0xFFD8B4FE},
        {0xFFEDE9FE, 0xFF6D28D9, 0xFF30285A, 0xFFC4B5FD}, {0xFFCFFAFE, 0xFF0E7490, 0xFF173D47, 0xFF67E8F9}};
    const auto &row = table[((index % 12) + 12) % 12];
    return dark ? std::pair{c(row[2]), c(row[3])} : std::pair{c(row[0]), c(row[1])};
}

std::pair<QColor, QColor> pvPartyTileNeutral(bool dark)
{
    return dark ? std::pair{c(0xFF1E293B), c(0xFF94A3B8)} : std::pair{c(0xFFF1F5F9), c(0xFF64748B)};
}

QColor pvAvatarMutedFill(bool dark) { return dark ? c(0xFF1E293B) : c(0xFFF3F4F6); }
QColor pvAvatarMutedText(bool dark) { return dark ? c(0xFFCBD5E1) : c(0xFF6B7280); }
QColor pvAvatarRing() { return c(0xFFC7D2FE); }
QColor pvFlagTileFill() { return c(0xFFE5E7EB); }
QColor pvFlagTileText() { return c(0xFF4B5563); }
QColor pvFlagTileRing() { return c(0x24000000); } // black at 36/255

} // namespace pv
