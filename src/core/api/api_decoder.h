#pragma once

#include "core/api/api_raw_response.h"
#include "core/json.h"

#include <chrono>
#include <optional>

namespace pv {

// The answer map of a response, or throws ApiException for a status of 400
// or more. A body that is not a JSON map is wrapped under "data"; an empty or
// unreadable body is an empty map.
Json decodeApiAnswer(const ApiRawResponse &response);

// The body as a JSON map, or none (not JSON, not UTF-8, not a map).
std::optional<Json> apiJsonOf(const QByteArray &body);

// The "Retry-After" header as whole seconds of 0 or more; none for anything
// else (absent, a date, negative).
std::optional<std::chrono::seconds> apiRetryAfter(const ApiRawResponse &response);

} // namespace pv
