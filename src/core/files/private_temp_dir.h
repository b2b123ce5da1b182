#pragma once

#include <QString>

namespace pv {

// A folder of this process only (mode 0700) for the files it hands to other
// programs; other users on the machine cannot read or plant files there. It
// is made on first use and removed when the process ends.
QString privateTempDir();

} // namespace pv
