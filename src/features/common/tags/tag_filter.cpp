#include "features/common/tags/tag_filter.h"

#include "core/i18n/pv_i18n.h"
#include "data/repositories/tags_repository.h"
#include "features/common/tags/tag_kit.h"
#include "theme/pv_tag_palette.h"

namespace pv::tags {

TagFilterSection tagFilterSection(const TagsRepository &repository, const std::optional<QList<QList<Tag>>> &rowTags)
{
    TagFilterSection section;
    const bool available = repository.apiAvailable();
    section.label = available ? pv::tr(QStringLiteral("Tags"))
                              : pv::tr(QStringLiteral("Tags")) + QStringLiteral(" (") + tagsSoonHint() + QLatin1Char(')');
    if (!available || !repository.cachedTags())
        return section;
    for (const Tag &tag : *repository.cachedTags()) {
        TagFilterOption option{QString::number(tag.id), tag.name, QColor::fromRgba(tagColorFromHex(tag.color)), std::nullopt};
        if (rowTags) {
            int count = 0;
            for (const QList<Tag> &row : *rowTags) {
                if (row.contains(tag))
                    ++count;
            }
            option.count = count;
        }
        section.options.append(option);
    }
    return section;
}

QSet<qint64> tagFilterIds(const QMap<QString, QStringList> &filters)
{
    QSet<qint64> ids;
    for (const QString &value : filters.value(QString::fromLatin1(kTagFilterKey))) {
        bool ok = false;
        const qint64 id = value.trimmed().toLongLong(&ok);
        if (ok)
            ids.insert(id);
    }
    return ids;
}

bool tagFilterMatches(TagsRepository &repository, TaggableType type, qint64 id, const QMap<QString, QStringList> &filters,
                      const Json &record)
{
    return repository.matchesFilter(type, id, tagFilterIds(filters), record);
}

} // namespace pv::tags
