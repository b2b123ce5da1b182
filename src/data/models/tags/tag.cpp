#include "data/models/tags/tag.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

Tag Tag::fromJson(const Json &json)
{
    Tag t;
    t.id = asInt(field(json, "id"));
    t.name = asText(field(json, "name"));
    const auto color = asTextOrNull(field(json, "color"));
    if (color && !color->isEmpty())
        t.color = *color;
    t.description = asTextOrNull(field(json, "description"));

    const Json counts = asMap(field(json, "counts"));
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        if (const auto type = taggableTypeFromApi(QString::fromStdString(it.key())))
            t.counts[*type] = asInt(it.value());
    }
    for (TaggableType type : kTaggableTypes) {
        if (t.counts.count(type))
            continue;
        const std::string key = taggableTypeApiName(type).toStdString() + "s_count";
        const Json &value = field(json, key);
        if (!value.is_null())
            t.counts[type] = asInt(value);
    }

    t.createdAt = asDateTime(field(json, "created_at"));
    t.updatedAt = asDateTime(field(json, "updated_at"));
    return t;
}

QList<Tag> Tag::listFrom(const Json &value)
{
    QList<Tag> tags;
    if (!value.is_array())
        return tags;
    qint64 position = 0;
    for (const Json &element : value) {
        ++position;
        if (element.is_object()) {
            tags.append(Tag::fromJson(element));
        } else if (element.is_string()) {
            const QString name = QString::fromStdString(element.get<std::string>()).trimmed();
            if (name.isEmpty())
                continue;
            Tag local;
            local.id = -position;
            local.name = name;
            tags.append(local);
        }
    }
    return tags;
}

QList<Tag> Tag::ofRaw(const Json &raw)
{
    return listFrom(field(raw, "tags"));
}

Json Tag::toPayload() const
{
    Json j = Json::object();
    j["name"] = jsonText(name.trimmed());
    j["color"] = jsonText(color);
    const QString trimmed = description.value_or(QString()).trimmed();
    j["description"] = trimmed.isEmpty() ? Json() : jsonText(trimmed);
    return j;
}

qint64 Tag::countFor(TaggableType type) const
{
    const auto it = counts.find(type);
    return it == counts.end() ? 0 : it->second;
}

qint64 Tag::totalCount() const
{
    qint64 sum = 0;
    for (const auto &[type, count] : counts)
        sum += count;
    return sum;
}

TaggedItem TaggedItem::fromJson(const Json &json, std::optional<TaggableType> type)
{
    TaggedItem i;
    i.type = type ? *type
                  : taggableTypeFromApi(asTextOrNull(firstOf(json, {"type", "taggable_type"})))
                        .value_or(TaggableType::document);
    i.id = asInt(firstOf(json, {"id", "taggable_id"}));
    const Json &title = firstOf(json, {"title", "name", "document_number", "company", "filename"});
    i.title = title.is_null() ? QStringLiteral("#%1").arg(asInt(field(json, "id"))) : asText(title);
    i.subtitle = asTextOrNull(field(json, "subtitle"));
    i.documentType = asTextOrNull(firstOf(json, {"document_type", "document_type_slug"}));
    i.tags = Tag::listFrom(field(json, "tags"));
    i.raw = rawMap(json);
    return i;
}

TagItems TagItems::fromJson(const Json &json)
{
    TagItems t;
    const Json &items = field(json, "items");
    if (items.is_object()) {
        for (auto it = items.begin(); it != items.end(); ++it) {
            const auto type = taggableTypeFromApi(QString::fromStdString(it.key()));
            if (!type)
                continue;
            QList<TaggedItem> list;
            for (const Json &map : asMapList(it.value()))
                list.append(TaggedItem::fromJson(map, *type));
            t.items[*type] = list; // a later alias of the same kind replaces the earlier one
        }
    } else if (items.is_array()) {
        for (const Json &element : items) {
            if (!element.is_object())
                continue;
            TaggedItem item = TaggedItem::fromJson(element);
            t.items[item.type].append(item);
        }
    }
    return t;
}

qint64 TagItems::total() const
{
    qint64 sum = 0;
    for (const auto &[type, list] : items)
        sum += list.size();
    return sum;
}

} // namespace pv
