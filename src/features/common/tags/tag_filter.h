#pragma once

// The "tags" section of a list's filter dialog and the test of one row
// against the chosen tags. The section is a plain description; each list kit
// turns it into its own filter section type.

#include "core/json.h"
#include "data/models/tags/tag.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace pv {
class TagsRepository;
}

namespace pv::tags {

inline constexpr const char *kTagFilterKey = "tags";

struct TagFilterOption
{
    QString value; // the tag id in decimal
    QString label;
    QColor color;
    std::optional<int> count;
};

struct TagFilterSection
{
    QString key = QString::fromLatin1(kTagFilterKey);
    QString label;
    // Purple set: background, text, border, accent.
    QColor background = QColor::fromRgba(0xFFF3E8FF);
    QColor text = QColor::fromRgba(0xFF6B21A8);
    QColor border = QColor::fromRgba(0xFFE9D5FF);
    QColor accent = QColor::fromRgba(0xFFA855F7);
    QList<TagFilterOption> options;
};

// Reads only the repository's cached list and availability: never a request.
// `rowTags`, when given, holds the tags of each loaded row for the counts.
TagFilterSection tagFilterSection(const TagsRepository &repository, const std::optional<QList<QList<Tag>>> &rowTags = std::nullopt);
// The ids chosen under "tags" that read as integers.
QSet<qint64> tagFilterIds(const QMap<QString, QStringList> &filters);
bool tagFilterMatches(TagsRepository &repository, TaggableType type, qint64 id, const QMap<QString, QStringList> &filters,
                      const Json &record);

} // namespace pv::tags
