#include "data/models/documents/delivery_doc_ref.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

DeliveryDocRef DeliveryDocRef::fromJson(const Json &map)
{
    DeliveryDocRef r;
    r.id = asInt(field(map, "id"));
    r.type = asTextOrNull(firstOf(map, {"type", "type_slug"}));
    r.number = asText(firstOf(map, {"number", "document_number"}));
    r.date = asDateTime(field(map, "date"));
    r.token = asTextOrNull(field(map, "token"));
    r.cancelled = asBool(field(map, "cancelled"));
    r.deleted = asBool(field(map, "deleted"));
    r.url = asTextOrNull(field(map, "url"));
    return r;
}

std::optional<DeliveryDocRef> DeliveryDocRef::fromJsonOrNull(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return fromJson(value);
}

Json DeliveryDocRef::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["type"] = jsonOrNull(type);
    j["number"] = jsonText(number);
    j["date"] = isoOrNull(date);
    j["token"] = jsonOrNull(token);
    j["cancelled"] = cancelled;
    j["deleted"] = deleted;
    j["url"] = jsonOrNull(url);
    return j;
}

} // namespace pv
