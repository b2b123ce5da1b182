#pragma once

#include "core/api/api_raw_response.h"
#include "core/json.h"

#include <chrono>
#include <optional>

namespace pv {

// A body read as JSON: the map (a body that is not a map wrapped under
// "data", an empty or unreadable body an empty map), or refused as malformed
// when it nests too deep to be built safely. Safe to run on a worker.
struct ApiBody
{
    Json json = Json::object();
    bool malformed = false;
};
ApiBody parseApiBody(const QByteArray &body);

// The answer map of a response, or throws ApiException for a status of 400
// or more. A body that is not a JSON map is wrapped under "data"; an empty or
// unreadable body is an empty map.
// A body nested too deep throws ApiException with the code "MALFORMED_ANSWER".
Json decodeApiAnswer(const ApiRawResponse &response);
// The same for a body already read by parseApiBody.
Json decodeApiAnswer(const ApiRawResponse &response, ApiBody body);

// The body as a JSON map, or none (not JSON, not UTF-8, not a map).
std::optional<Json> apiJsonOf(const QByteArray &body);

// The "Retry-After" header as whole seconds of 0 or more; none for anything
// else (absent, a date, negative).
std::optional<std::chrono::seconds> apiRetryAfter(const ApiRawResponse &response);

} // namespace pv
