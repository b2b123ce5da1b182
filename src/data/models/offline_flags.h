#pragma once

#include "core/json.h"

#include <QtGlobal>

namespace pv {

// Flags that the device store puts in the "offline" block of a record's raw map.

// Whether an offline change of the record ("pending_update", "pending_delete"
// or "pending_payment" exactly true) is waiting to be sent.
bool offlineHasPendingChange(const Json &raw);

// Whether the record exists only on the device: a negative id, or an "offline"
// block whose "provisional" is exactly true.
bool offlineIsProvisional(qint64 id, const Json &raw);

} // namespace pv
