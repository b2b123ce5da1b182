#pragma once

#include "core/json.h"

namespace SQLite {
class Statement;
}

namespace pv {

// Binds a JSON value to a statement parameter: null, booleans as 0/1,
// integers, decimals and texts as themselves, maps and lists as their JSON text.
void bindJson(SQLite::Statement &statement, int index, const Json &value);

} // namespace pv
