#include "data/models/pills/pill_looks.h"

#include "core/i18n/pv_i18n.h"

#include <cmath>

namespace pv {

Argb withOpacity(Argb color, double opacity)
{
    const double clamped = opacity < 0 ? 0 : (opacity > 1 ? 1 : opacity);
    const Argb alpha = Argb(std::lround(clamped * 255.0));
    return (alpha << 24) | (color & 0x00FFFFFF);
}

PillText JournalPill::labelText() const
{
    return {label, 12, 600, false, color};
}

QString RecipientChip::customerRecordNote()
{
    return pv::tr("Fiche client");
}

RecipientChip::Look RecipientChip::look(const PillPalette &palette) const
{
    Look l;
    l.label = {label, 12, 400, false, locked ? palette.helperText : palette.text};
    if (note)
        l.note = PillText{*note, 12, 400, true, palette.helperText};
    l.trailing = locked ? Look::Trailing::lock : Look::Trailing::close;
    l.trailingIconSize = locked ? 9 : 14;
    l.trailingIconColor = palette.helperText;
    if (locked) {
        l.fill = palette.surfaceVariant;
        l.border = palette.cardBorder;
    } else {
        l.fill = withOpacity(palette.accent, 0.12);
        l.border = withOpacity(palette.accent, 0.35);
    }
    return l;
}

void RecipientChip::remove() const
{
    if (canRemove())
        onRemove();
}

VehicleBadge::Look VehicleBadge::look(bool dark) const
{
    Look l;
    l.fill = dark ? withOpacity(strong, 0.18) : light;
    l.content = dark ? light : strong;
    l.label = {label, 10, 600, false, l.content};
    return l;
}

} // namespace pv
