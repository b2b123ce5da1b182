#include "data/models/vehicles/vehicle.h"

#include "data/models/first_present.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

namespace {

// "brand" and "model" come as a map with "id" and "name" or as a plain text.
const Json &nestedName(const Json &value)
{
    static const Json null;
    if (value.is_object())
        return field(value, "name");
    return value.is_string() ? value : null;
}

} // namespace

Vehicle Vehicle::fromJson(const Json &json)
{
    const Json &brand = field(json, "brand");
    const Json &model = field(json, "model");
    Vehicle v;
    v.id = asInt(field(json, "id"));
    v.name = asText(firstOf(json, {"name", "label"}));
    v.plate = asTextOrNull(firstOf(json, {"plate", "license_plate", "registration"}));
    v.brandId = asIntOrNull(
        firstPresent({field(json, "vehicle_brand_id"), field(json, "brand_id"), field(brand, "id")}));
    v.brandName = asTextOrNull(firstPresent({field(json, "brand_name"), nestedName(brand)}));
    v.modelId = asIntOrNull(
        firstPresent({field(json, "vehicle_model_id"), field(json, "model_id"), field(model, "id")}));
    v.modelName = asTextOrNull(firstPresent({field(json, "model_name"), nestedName(model)}));
    v.fuel = asTextOrNull(firstOf(json, {"fuel", "fuel_type"}));
    v.year = asIntOrNull(field(json, "year"));
    v.mileage = asDoubleOrNull(firstOf(json, {"mileage", "odometer"}));
    v.isDefault = asBool(field(json, "is_default"));
    v.purchaseDate = asDateTime(field(json, "purchase_date"));
    v.purchasePrice = asDoubleOrNull(field(json, "purchase_price"));
    v.notes = asTextOrNull(field(json, "notes"));
    v.raw = rawMap(json);
    return v;
}

Json Vehicle::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["plate"] = jsonOrNull(plate);
    j["vehicle_brand_id"] = jsonOrNull(brandId);
    j["vehicle_model_id"] = jsonOrNull(modelId);
    j["fuel"] = jsonOrNull(fuel);
    j["year"] = jsonOrNull(year);
    j["mileage"] = jsonOrNull(mileage);
    j["is_default"] = isDefault;
    j["purchase_date"] = apiDateOrNull(purchaseDate);
    j["purchase_price"] = jsonOrNull(purchasePrice);
    j["notes"] = jsonOrNull(notes);
    return withoutNulls(j);
}

VehicleModel VehicleModel::fromJson(const Json &json)
{
    VehicleModel m;
    m.id = asInt(field(json, "id"));
    m.name = asText(field(json, "name"));
    m.slug = asTextOrNull(field(json, "slug"));
    m.brandId = asIntOrNull(firstOf(json, {"vehicle_brand_id", "brand_id"}));
    return m;
}

Json VehicleModel::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["slug"] = jsonOrNull(slug);
    j["brand_id"] = jsonOrNull(brandId);
    return j;
}

} // namespace pv
