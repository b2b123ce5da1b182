#pragma once

#include <qcoro/qcorotask.h>

namespace pv {

// Completes on a later turn of the event loop, once the events already queued
// (repaints, queued slots) have run. Takes no clock time.
QCoro::Task<void> nextEventLoopTurn();

} // namespace pv
