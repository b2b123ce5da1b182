#include "data/models/api_ack.h"

#include "core/json/json_helpers.h"

namespace pv {

std::optional<qint64> ApiAck::id() const
{
    const Json *found = &field(raw, "id");
    for (const char *entry : {"data", "document", "customer", "supplier", "product"}) {
        if (!found->is_null())
            break;
        found = &field(field(raw, entry), "id");
    }
    return asIntOrNull(*found);
}

bool ApiAck::isOffline() const
{
    const Json &offline = field(raw, "offline");
    return offline.is_boolean() && offline.get<bool>();
}

ApiAck ApiAck::fromJson(const Json &map)
{
    ApiAck ack;
    const Json &error = field(map, "error");
    ack.success = asBool(field(map, "success"), true) && error.is_null();
    const Json &message = field(map, "message");
    ack.message = asText(message.is_null() ? error : message);
    ack.raw = asMap(map);
    return ack;
}

Json ApiAck::toJson() const
{
    Json json = Json::object();
    json["success"] = success;
    json["message"] = message.toStdString();
    return json;
}

} // namespace pv
