#include "data/models/vehicles/vehicle_brand.h"

#include "core/json/json_helpers.h"

namespace pv {

VehicleBrand VehicleBrand::fromJson(const Json &json)
{
    VehicleBrand brand;
    brand.id = asInt(field(json, "id"));
    brand.name = asText(field(json, "name"));
    brand.slug = asText(field(json, "slug"));
    brand.logoUrl = asTextOrNull(field(json, "logo_url"));
    brand.country = asTextOrNull(field(json, "country"));
    brand.models = mapList(field(json, "models"), VehicleModel::fromJson);
    return brand;
}

Json VehicleBrand::toJson() const
{
    Json map = Json::object();
    map["id"] = id;
    map["name"] = name.toStdString();
    map["slug"] = slug.toStdString();
    map["logo_url"] = logoUrl ? Json(logoUrl->toStdString()) : Json();
    map["country"] = country ? Json(country->toStdString()) : Json();
    Json list = Json::array();
    for (const VehicleModel &model : models)
        list.push_back(model.toJson());
    map["models"] = std::move(list);
    return map;
}

} // namespace pv
