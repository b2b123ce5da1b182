#pragma once

// The tag support a list controller composes: it settles whether the server
// offers tags, loads the tags of the rows on screen after the visible slice
// changes (one coalesced queued call, never from painting), and tells the
// host to redraw when tag data or availability changes.

#include "data/models/tags/taggable_type.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

namespace pv {
class TagsRepository;
}

namespace pv::tags {

class TagsAwareState : public QObject
{
    Q_OBJECT
public:
    // `host` is the list controller or page: the registry is found from it
    // and the state lives as long as it.
    TagsAwareState(TaggableType type, QObject *host);

    TaggableType type() const { return _type; }
    // The registry's tags repository, read at first use; null without registry.
    TagsRepository *tagsRepo();
    // Subscribes to the repository and starts its availability probe.
    void initState();
    // The ids of the rows now on screen. Slices given before the event loop
    // turns are merged into one load of the ids not cached yet.
    void ensureTags(const QList<qint64> &ids);

signals:
    // Tag data or availability changed: the host redraws its rows.
    void tagsChanged();

private:
    void _flush();

    TaggableType _type;
    QPointer<TagsRepository> _repo;
    bool _repoRead = false;
    QList<qint64> _pending;
    QSet<qint64> _pendingSet;
    bool _scheduled = false;
};

} // namespace pv::tags
