#include "features/common/tags/tags_aware_state.h"

#include "core/async/detach.h"
#include "data/repositories/repositories.h"
#include "data/repositories/tags_repository.h"

#include <QMetaObject>

namespace pv::tags {

TagsAwareState::TagsAwareState(TaggableType type, QObject *host)
    : QObject(host), _type(type)
{
}

TagsRepository *TagsAwareState::tagsRepo()
{
    if (!_repoRead) {
        _repoRead = true;
        if (Repositories *repos = Repositories::of(parent()))
            _repo = repos->tags.get();
    }
    return _repo.data();
}

void TagsAwareState::initState()
{
    TagsRepository *repo = tagsRepo();
    if (!repo)
        return;
    connect(repo, &TagsRepository::revisionChanged, this, &TagsAwareState::tagsChanged, Qt::UniqueConnection);
    connect(repo, &TagsRepository::availableChanged, this, &TagsAwareState::tagsChanged, Qt::UniqueConnection);
    detach(repo->probe(), QStringLiteral("tags probe"));
}

void TagsAwareState::ensureTags(const QList<qint64> &ids)
{
    TagsRepository *repo = tagsRepo();
    if (ids.isEmpty() || !repo || repo->available() == false)
        return;
    for (qint64 id : ids) {
        if (id > 0 && !repo->hasTagsOf(_type, id) && !_pendingSet.contains(id)) {
            _pendingSet.insert(id);
            _pending.append(id);
        }
    }
    if (_pending.isEmpty() || _scheduled)
        return;
    _scheduled = true;
    // After the current frame: the load never starts inside a paint.
    QMetaObject::invokeMethod(this, &TagsAwareState::_flush, Qt::QueuedConnection);
}

void TagsAwareState::_flush()
{
    _scheduled = false;
    QList<qint64> ids = std::exchange(_pending, {});
    _pendingSet.clear();
    TagsRepository *repo = tagsRepo();
    if (!repo || ids.isEmpty())
        return;
    detach(repo->ensureMap(_type, std::move(ids)), QStringLiteral("tags of visible rows"));
}

} // namespace pv::tags
