#include "data/models/documents/due_term.h"

#include "core/json/json_helpers.h"

#include <algorithm>

namespace pv {

DueTerm DueTerm::fromJson(const Json &map)
{
    DueTerm term;
    term.days = int(std::clamp<qint64>(asInt(field(map, "days"), 30), 0, 365));
    term.eom = asBool(field(map, "eom"));
    return term;
}

} // namespace pv
