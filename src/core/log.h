#pragma once

#include <QString>

namespace pv::log {

// Failures that reach the top level: "PVERR " for synchronous ones,
// "PVERR-ASYNC " for those of detached asynchronous work.
void error(const QString &message);
void asyncError(const QString &message);

// Installs the process-wide hooks so that anything escaping to the top level
// (std::terminate, Qt fatal messages) is logged with the right prefix first.
void installTopLevelHooks();

} // namespace pv::log
