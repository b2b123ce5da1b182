#pragma once

#include "core/json.h"

#include <optional>

namespace pv {

// Tri-state flags of the party checks: taken only when the value is a JSON
// boolean; "true" as text, 1 or null mean "not known".
inline std::optional<bool> jsonBoolOnly(const Json &value)
{
    if (value.is_boolean())
        return value.get<bool>();
    return std::nullopt;
}

} // namespace pv
