#pragma once

#include "core/json/json_helpers.h"

#include <optional>
#include <utility>

namespace pv {

// Readers a few records share on top of the tolerant JSON readers.

// The records of a list value; anything but a list (a map's "data" list
// included) gives none.
template <typename Reader>
auto recordsOfList(const Json &value, Reader &&reader)
{
    static const Json empty = Json::array();
    return mapList(value.is_array() ? value : empty, std::forward<Reader>(reader));
}

// An absent or empty text gives the default.
inline QString textOr(const Json &value, const QString &fallback)
{
    return asTextOrNull(value).value_or(fallback);
}

// Null or missing gives none; anything else reads as a flag.
inline std::optional<bool> boolOrNull(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    return asBool(value);
}

} // namespace pv
