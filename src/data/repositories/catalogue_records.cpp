#include "data/repositories/catalogue_records.h"

#include "core/json/json_helpers.h"

namespace pv {

ProductOptionValue ProductOptionValue::fromJson(const Json &map)
{
    ProductOptionValue value;
    value.id = asInt(field(map, "id"));
    value.value = asText(firstOf(map, {"value", "name", "label"}));
    return value;
}

ProductOptionType ProductOptionType::fromJson(const Json &map)
{
    ProductOptionType type;
    type.id = asInt(field(map, "id"));
    type.name = asText(firstOf(map, {"name", "label"}));
    type.shopId = asIntOrNull(field(map, "shop_id"));
    type.values = mapList(field(map, "values"), ProductOptionValue::fromJson);
    return type;
}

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
