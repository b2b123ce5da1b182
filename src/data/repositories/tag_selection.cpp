#include "data/repositories/tag_selection.h"

#include "data/repositories/repositories.h"
#include "data/repositories/tags_repository.h"

#include <QPointer>

namespace pv {

TagSelection::TagSelection(QObject *parent)
    : QObject(parent)
{
}

QList<qint64> TagSelection::ids() const
{
    QList<qint64> list;
    for (const Tag &tag : _tags)
        list.append(tag.id);
    return list;
}

bool TagSelection::dirty() const
{
    const QList<qint64> current = ids();
    return QSet<qint64>(current.begin(), current.end()) != _baseline;
}

void TagSelection::setTags(QList<Tag> tags)
{
    _tags = std::move(tags);
    emit changed();
}

void TagSelection::reset(QList<Tag> tags)
{
    _tags = std::move(tags);
    const QList<qint64> current = ids();
    _baseline = QSet<qint64>(current.begin(), current.end());
    emit changed();
}

void TagSelection::toggle(const Tag &tag)
{
    QList<Tag> next;
    bool present = false;
    for (const Tag &held : _tags) {
        if (held.id == tag.id)
            present = true;
        else
            next.append(held);
    }
    if (!present)
        next = _tags + QList<Tag>{tag};
    setTags(std::move(next));
}

QCoro::Task<void> TagSelection::loadFrom(const QObject *context, TaggableType type, std::optional<qint64> itemId)
{
    if (!itemId || *itemId <= 0)
        co_return;
    Repositories *repos = Repositories::of(context);
    if (!repos)
        co_return;
    QPointer<TagSelection> self(this);
    QPointer<TagsRepository> repository(repos->tags.get());
    QList<Tag> loaded;
    try {
        auto pending = repository->tagsFor(type, *itemId);
        loaded = co_await std::move(pending);
    } catch (...) {
        co_return;
    }
    // The user's own choice made while the answer travelled wins.
    if (!self || !repository || dirty() || !repository->hasTagsOf(type, *itemId))
        co_return;
    reset(std::move(loaded));
}

QCoro::Task<bool> TagSelection::save(TagsRepository *repository, TaggableType type, std::optional<qint64> itemId)
{
    if (!itemId || *itemId <= 0 || !dirty() || !repository || !repository->apiAvailable())
        co_return true;
    QPointer<TagSelection> self(this);
    QList<Tag> saved;
    try {
        auto pending = repository->attach(type, *itemId, ids());
        saved = co_await std::move(pending);
    } catch (...) {
        co_return false;
    }
    if (!self)
        co_return true;
    reset(saved.isEmpty() ? _tags : saved);
    co_return true;
}

} // namespace pv
