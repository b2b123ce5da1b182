#pragma once

#include "ui/components/icon.h"

#include <QColor>
#include <QString>

namespace pv {

// The looks of an alert's action button: white on the brand gradient,
// near-black on the amber gradient, violet on a white pill (photographs and
// the frosted dark card).
enum class ShellAlertCtaStyle { brand, warning, white };

// The accent of a hero alert's tone: violet, indigo, emerald, sky, red, and
// amber for any other tone; the light one on dark surfaces.
QColor heroAlertAccent(const QString &tone, bool darkSurface);
// The icon of a hero alert's icon name ("ri-scales-3-line" → balance scale);
// an outlined bell for a name not in the table.
PvIconData heroAlertIcon(const QString &name);
// The look of a hero alert's action button.
ShellAlertCtaStyle heroAlertCtaStyle(const QString &tone, bool onPhoto);

} // namespace pv
