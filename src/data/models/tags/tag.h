#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/tags/tag_color.h"
#include "data/models/tags/taggable_type.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <map>
#include <optional>

namespace pv {

// A tag of the company. Two tags are the same tag when their ids are equal.
struct Tag
{
    qint64 id = 0; // negative for a tag made on the device from a bare name
    QString name;
    QString color = QString::fromLatin1(kDefaultTagColor);
    std::optional<QString> description;
    std::map<TaggableType, qint64> counts;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    static Tag fromJson(const Json &json);
    // The tags of any value: maps become tags, non-blank texts local tags.
    static QList<Tag> listFrom(const Json &value);
    // The tags of a document, party or product map.
    static QList<Tag> ofRaw(const Json &raw);

    // Body of the creation and update requests.
    Json toPayload() const;

    qint64 countFor(TaggableType type) const;
    qint64 totalCount() const;

    friend bool operator==(const Tag &a, const Tag &b) { return a.id == b.id; }
};

// An item that carries a tag.
struct TaggedItem
{
    TaggableType type = TaggableType::document;
    qint64 id = 0;
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> documentType;
    QList<Tag> tags;
    RawJson raw;

    // `type`, when given, wins over the map's own kind.
    static TaggedItem fromJson(const Json &json, std::optional<TaggableType> type = std::nullopt);
};

// The items that carry one tag, grouped by kind.
struct TagItems
{
    std::map<TaggableType, QList<TaggedItem>> items;

    static TagItems fromJson(const Json &json);
    qint64 total() const;
};

} // namespace pv
