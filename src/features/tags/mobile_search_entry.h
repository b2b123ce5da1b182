#pragma once

#include "features/common/search/universal_search_panel.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace pv::tags {

// Shows the phone search page over the whole window of `context`; completes
// once it closed (its close button, Escape, or a hit or quick entry opened).
QCoro::Task<void> openMobileSearch(QWidget *context, UniversalSearchDeps deps);

} // namespace pv::tags
