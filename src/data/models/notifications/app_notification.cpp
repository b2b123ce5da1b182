#include "data/models/notifications/app_notification.h"

#include "data/models/first_present.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

NotificationType NotificationType::fromJson(const Json &json)
{
    NotificationType t;
    t.id = asInt(field(json, "id"));
    t.name = asText(field(json, "name"));
    t.slug = asText(field(json, "slug"));
    t.description = asTextOrNull(field(json, "description"));
    t.colorClass = asTextOrNull(field(json, "color_class"));
    t.iconClass = asTextOrNull(field(json, "icon_class"));
    return t;
}

Json NotificationType::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["slug"] = jsonText(slug);
    j["description"] = jsonOrNull(description);
    j["color_class"] = jsonOrNull(colorClass);
    j["icon_class"] = jsonOrNull(iconClass);
    return j;
}

AppNotification AppNotification::fromJson(const Json &json)
{
    const Json &typeValue = field(json, "type");
    const Json &dataValue = field(json, "data");

    AppNotification n;
    n.id = asInt(field(json, "id"));
    n.typeId = asIntOrNull(firstPresent({field(json, "type_id"), field(typeValue, "id")}));
    if (const auto typeMap = asMapOrNull(typeValue))
        n.type = NotificationType::fromJson(*typeMap);
    n.userId = asIntOrNull(field(json, "user_id"));
    n.shopId = asIntOrNull(field(json, "shop_id"));
    n.shopName = asTextOrNull(field(json, "shop_name"));
    n.title = asText(firstPresent({field(json, "title"), field(json, "subject"), field(typeValue, "name")}));
    n.text = asText(firstOf(json, {"text", "message", "body", "content"}));
    const Json &readFlag = firstOf(json, {"checked", "is_read"});
    n.checked = readFlag.is_null() ? !field(json, "read_at").is_null() : asBool(readFlag);
    n.isAdminNotification = asBool(field(json, "is_admin_notification"));
    n.actionUrl = asTextOrNull(firstPresent({field(field(dataValue, "action"), "url"),
                                             field(dataValue, "url"), field(json, "action_url"),
                                             field(dataValue, "link")}));
    n.actionLabel = asTextOrNull(
        firstPresent({field(field(json, "action"), "label"), field(json, "action_label")}));
    n.data = asMap(dataValue);
    n.createdAt = asDateTime(field(json, "created_at"));
    n.updatedAt = asDateTime(field(json, "updated_at"));
    n.raw = json;
    return n;
}

Json AppNotification::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["type_id"] = jsonOrNull(typeId);
    j["type"] = type ? type->toJson() : Json();
    j["user_id"] = jsonOrNull(userId);
    j["shop_id"] = jsonOrNull(shopId);
    j["title"] = jsonText(title);
    j["text"] = jsonText(text);
    j["checked"] = checked;
    j["is_admin_notification"] = isAdminNotification;
    j["data"] = data;
    j["created_at"] = isoOrNull(createdAt);
    j["updated_at"] = isoOrNull(updatedAt);
    return j;
}

NotificationsPage NotificationsPage::fromJson(const Json &json)
{
    const Json meta = asMap(field(json, "meta"));
    NotificationsPage p;
    p.items = mapList(firstOf(json, {"data", "notifications"}), &AppNotification::fromJson);
    p.total = asInt(field(meta, "total"), p.items.size());
    qint64 unchecked = 0;
    for (const AppNotification &n : p.items)
        unchecked += n.checked ? 0 : 1;
    p.unread = asInt(firstPresent({field(meta, "unread"), field(json, "unread_count")}), unchecked);
    p.page = asInt(firstOf(meta, {"page", "current_page"}), 1);
    p.hasMore = asBool(field(meta, "has_more"), p.page < asInt(field(meta, "last_page"), 1));
    return p;
}

Json NotificationsPage::toJson() const
{
    Json meta = Json::object();
    meta["total"] = total;
    meta["unread"] = unread;
    Json j = Json::object();
    j["data"] = jsonList(items);
    j["meta"] = meta;
    return j;
}

} // namespace pv
