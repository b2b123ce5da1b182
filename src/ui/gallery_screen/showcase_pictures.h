#pragma once

#include <QString>
#include <QStringList>

namespace pv {

// Writes the showcase page whole (all its sections, top to bottom) in the
// light and the dark theme at the desktop width (1280) and the phone width
// (390) into `folder` as "showcase-<wide|narrow>_<light|dark>.png", plus the
// first screen of each ("showcase-screen-..."). The sample bank logos are
// handed to the logo cache first, so no network is needed. Returns the files.
QStringList pvWriteShowcasePictures(const QString &folder);

} // namespace pv
