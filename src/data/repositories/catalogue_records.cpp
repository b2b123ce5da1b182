#include "data/repositories/catalogue_records.h"

#include "core/json/json_helpers.h"

namespace pv {

Warehouse Warehouse::fromJson(const Json &map)
{
    Warehouse warehouse;
    warehouse.id = asInt(field(map, "id"));
    warehouse.name = asText(firstOf(map, {"name", "label"}));
    warehouse.code = asTextOrNull(field(map, "code"));
    warehouse.address = asTextOrNull(field(map, "address"));
    warehouse.isDefault = asBool(field(map, "is_default"));
    warehouse.isActive = asBool(field(map, "is_active"), true);
    return warehouse;
}

} // namespace pv
