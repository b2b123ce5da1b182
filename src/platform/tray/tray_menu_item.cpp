#include "platform/tray/tray_menu_item.h"

#include "core/json/json_helpers.h"

namespace pv {

TrayMenuItem TrayMenuItem::fromJson(const Json &json)
{
    TrayMenuItem item;
    item.key = asText(field(json, "key"));
    item.label = asText(field(json, "label"));
    const QString type = asText(field(json, "type"));
    if (type == QLatin1String("separator") || type == QLatin1String("checkbox"))
        item.type = type;
    item.checked = asBool(field(json, "checked"));
    item.enabled = asBool(field(json, "enabled"), true);
    return item;
}

QList<TrayMenuItem> TrayMenuItem::itemsFromJson(const Json &list)
{
    QList<TrayMenuItem> items;
    for (const Json &entry : asMapList(list))
        items.append(fromJson(entry));
    return items;
}

Json TrayMenuItem::toJson() const
{
    Json json = Json::object();
    json["key"] = key.toStdString();
    json["label"] = label.toStdString();
    json["type"] = type.toStdString();
    json["checked"] = checked;
    json["enabled"] = enabled;
    return json;
}

} // namespace pv
