#include "ui/views/table/pv_column_preset.h"

#include "core/json/json_helpers.h"

#include <QSet>

namespace pv {

namespace {

bool readVisible(const Json &value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() == 1.0;
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        return text == "1" || text == "true";
    }
    return false;
}

} // namespace

std::optional<PvColumnPreset> PvColumnPreset::fromJson(const Json &json)
{
    const Json &columns = field(json, "columns");
    if (!json.is_object() || !columns.is_array())
        return std::nullopt;
    PvColumnPreset preset;
    QSet<QString> seen;
    for (const Json &entry : columns) {
        if (!entry.is_object())
            continue;
        const QString id = asText(field(entry, "id"));
        if (id.isEmpty() || seen.contains(id))
            continue;
        seen.insert(id);
        preset.columns.append(PvColumnPrefItem{id, readVisible(field(entry, "visible"))});
    }
    return preset;
}

Json PvColumnPreset::toJson() const
{
    Json list = Json::array();
    for (const PvColumnPrefItem &item : columns) {
        Json entry = Json::object();
        entry["id"] = item.id.toStdString();
        entry["visible"] = item.visible;
        list.push_back(std::move(entry));
    }
    Json json = Json::object();
    json["v"] = 1;
    json["columns"] = std::move(list);
    return json;
}

} // namespace pv
