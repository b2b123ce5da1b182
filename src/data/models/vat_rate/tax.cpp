#include "data/models/vat_rate/tax.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

Tax Tax::fromJson(const Json &json)
{
    Tax t;
    t.id = asInt(field(json, "id"));
    t.name = asText(field(json, "name"));
    t.rate = asDouble(field(json, "rate"));
    t.isDefault = asBool(field(json, "is_default"));
    t.shopId = asIntOrNull(field(json, "shop_id"));
    t.countryId = asIntOrNull(field(json, "country_id"));
    return t;
}

Json Tax::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["rate"] = rate;
    j["is_default"] = isDefault;
    j["shop_id"] = jsonOrNull(shopId);
    j["country_id"] = jsonOrNull(countryId);
    return j;
}

} // namespace pv
