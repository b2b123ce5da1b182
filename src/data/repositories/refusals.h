#pragma once

#include "core/json.h"

namespace pv {

// A write whose answer says "success" false did not happen, whatever record
// the answer carries: raise it (ApiException 422 with the server's message
// and code) before the answer is read as a result.
void raiseRefusal(const Json &answer);

// Whether the answer is such a refusal.
bool isRefusal(const Json &answer);

} // namespace pv
