#include "theme/pv_tone_colors.h"

namespace pv {

QColor pvDocStatusColor(DocStatusTone tone, const PvTheme &theme)
{
    switch (tone) {
    case DocStatusTone::paid: return theme.statusPaid;
    case DocStatusTone::overdue: return theme.statusOverdue;
    case DocStatusTone::sent: return theme.statusSent;
    case DocStatusTone::created: return theme.statusCreated;
    case DocStatusTone::partial: return theme.statusPartial;
    case DocStatusTone::neutral: break;
    }
    return theme.statusNeutral;
}

PillPalette pvPillPalette(const PvTheme &theme)
{
    PillPalette palette;
    palette.dark = theme.isDark;
    palette.text = theme.text.rgba();
    palette.helperText = theme.textMuted.rgba();
    palette.surfaceVariant = theme.hoverStrong.rgba();
    palette.cardBorder = theme.border.rgba();
    palette.accent = theme.pillAccent.rgba();
    return palette;
}

} // namespace pv
