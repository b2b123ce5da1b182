#pragma once

#include "core/json/json_helpers.h"

#include <functional>
#include <initializer_list>

namespace pv {

// The first of several looked-up values (plain keys or keys of nested maps,
// each already fetched with `field`) that is not null; a JSON null when all
// are. For alias lists that mix top-level and nested keys.
inline const Json &firstPresent(std::initializer_list<std::reference_wrapper<const Json>> values)
{
    for (const Json &value : values) {
        if (!value.is_null())
            return value;
    }
    static const Json null;
    return null;
}

} // namespace pv
