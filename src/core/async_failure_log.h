#pragma once

#include <QString>

namespace pv::log {

// Inside a catch block: logs the exception being handled, with the
// "PVERR-ASYNC " prefix, as a failure of `what` that the code goes on without.
void asyncFailure(const QString &what);

} // namespace pv::log
