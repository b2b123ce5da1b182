#pragma once

// moc cannot parse the coroutine headers behind the shared task.
#ifndef Q_MOC_RUN
#include "core/async/shared_task.h"
#endif
#include "data/models/tags/tag.h"
#include "data/models/tags/taggable_type.h"
#include "data/models/tags/tags_unavailable_exception.h"
#include "data/repositories/base_repository.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <map>
#include <optional>

namespace pv {

// The company's tags ("/tags"). Unlike the plain repositories it keeps state:
// whether the server offers tags at all, the tag list, the tags of single
// items and the results of tag filters. Screens redraw when `revision`
// changes. A company change or a sign-out clears the caches (clearCaches);
// answers of requests started before that are dropped.
class TagsRepository : public QObject, public BaseRepository
{
    Q_OBJECT
public:
    explicit TagsRepository(ApiClient &api, QObject *parent = nullptr);

    static constexpr int kMapChunk = 200;
    static constexpr int kItemsLimit = 50;

    // Null until a tags request decides it.
    std::optional<bool> available() const { return _available; }
    qint64 revision() const { return _revision; }
    bool apiAvailable() const { return _available.value_or(false); }
    // The tag list as last read, none before the first read or after a change.
    const std::optional<QList<Tag>> &cachedTags() const { return _allTags; }

    // One tag-list read when availability is not known yet; never fails.
    QCoro::Task<void> probe();
    // The tag list; readers that come while it is being read share the read.
    QCoro::Task<QList<Tag>> all(bool refresh = false);
    QCoro::Task<QList<Tag>> list();
    // The tags of many items, asked in chunks of 200 ids. Caches nothing.
    QCoro::Task<std::map<qint64, QList<Tag>>> map(TaggableType type, QList<qint64> ids);
    QCoro::Task<QList<Tag>> tagsFor(TaggableType type, qint64 id);
    bool hasTagsOf(TaggableType type, qint64 id) const;
    QList<Tag> tagsOf(TaggableType type, qint64 id, const Json &record) const;
    // Answers at once from what is known; may start a filter request.
    bool matchesFilter(TaggableType type, qint64 id, const QSet<qint64> &selected, const Json &record);
    // The cached matching ids, or none while unknown (a request is then started).
    std::optional<QSet<qint64>> filterResult(TaggableType type, const QSet<qint64> &selected);
    QCoro::Task<std::optional<QSet<qint64>>> filter(TaggableType type, QSet<qint64> selected);

    // Writes: raise TagsUnavailableException while tags are not known to be offered.
    QCoro::Task<Tag> create(QString name, QString color, std::optional<QString> description = std::nullopt);
    QCoro::Task<Tag> update(qint64 id, QString name, QString color, std::optional<QString> description);
    QCoro::Task<QList<Tag>> attach(TaggableType type, qint64 id, QList<qint64> tagIds);
    QCoro::Task<TagItems> items(qint64 tagId);

    // Loads into the per-item cache the tags of the ids not known yet and not
    // already being loaded; never fails (a failed load is asked again later).
    QCoro::Task<void> ensureMap(TaggableType type, QList<qint64> ids);
    // Guarded like the other writes; afterwards every cache is forgotten.
    QCoro::Task<ApiAck> remove(qint64 tagId);
    QCoro::Task<ApiAck> bulkDelete(QList<qint64> tagIds);
    // Forgets the tag list, the tags of items, the filter results and the
    // in-flight marks, then raises `revision`. Availability stays: it is a
    // property of the server, not of the company.
    void clearCaches();
    // Whether the ids of `type` are being loaded by ensureMap.
    bool isLoading(TaggableType type, qint64 id) const;

    static QString filterKey(TaggableType type, const QSet<qint64> &selected);
    static bool isMissingRoute(const std::exception_ptr &error);

signals:
    void availableChanged();
    void revisionChanged(qint64 revision);

private:
    // The answer, or none when the server lacks the route (tags unavailable).
    QCoro::Task<std::optional<Json>> _probe(QString path, std::optional<Json> query);
    QCoro::Task<QList<Tag>> _runAll();
    QCoro::Task<void> _runFilter(QString key, TaggableType type, QSet<qint64> selected);
    void _setAvailable(bool value);
    void _guard() const;
    void _bump();
    void _invalidateMaps();
    void _forgetAll();

    std::optional<bool> _available;
    qint64 _revision = 0;
    // Moves on at every clearCaches: an answer of an older generation is not stored.
    quint64 _generation = 0;
    std::optional<QList<Tag>> _allTags;
    std::map<TaggableType, std::map<qint64, QList<Tag>>> _itemTags;
    std::map<TaggableType, QSet<qint64>> _loadingIds;
    std::map<QString, QSet<qint64>> _filterResults;
    QSet<QString> _filtersLoading;
    SharedTask<QList<Tag>> _allRequest;
};

} // namespace pv
