#pragma once

#include <QIcon>

namespace pv {

// The application's icon, drawn in code at the sizes window managers and the
// status area ask for (the product ships no picture files for it).
QIcon pelvaroAppIcon();

} // namespace pv
