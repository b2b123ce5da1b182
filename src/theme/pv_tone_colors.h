#pragma once

// The theme side of the tones that models carry: each tone name to its colour.

#include "data/models/documents/doc_status.h"
#include "data/models/pills/pill_looks.h"
#include "theme/pv_theme.h"

namespace pv {

QColor pvDocStatusColor(DocStatusTone tone, const PvTheme &theme);
// The pill colours of a theme set.
PillPalette pvPillPalette(const PvTheme &theme);

} // namespace pv
