#include "data/models/transaction/payment_type.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

PaymentType PaymentType::fromJson(const Json &json)
{
    PaymentType p;
    p.id = asInt(field(json, "id"));
    p.name = asText(field(json, "name"));
    p.slug = asText(field(json, "slug"));
    p.image = asTextOrNull(field(json, "image"));
    p.isActive = asBool(field(json, "is_active"), true);
    return p;
}

Json PaymentType::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["slug"] = jsonText(slug);
    j["image"] = jsonOrNull(image);
    j["is_active"] = isActive;
    return j;
}

} // namespace pv
