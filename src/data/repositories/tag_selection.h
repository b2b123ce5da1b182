#pragma once

#include "data/models/tags/tag.h"
#include "data/models/tags/taggable_type.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

class TagsRepository;

// The tags chosen for one item in a tag picker, with the ids last loaded or
// saved as baseline.
class TagSelection : public QObject
{
    Q_OBJECT
public:
    explicit TagSelection(QObject *parent = nullptr);

    const QList<Tag> &tags() const { return _tags; }
    QList<qint64> ids() const;
    // The selected ids differ from the baseline.
    bool dirty() const;

    // Changes the selection; the baseline stays.
    void setTags(QList<Tag> tags);
    // Makes `tags` the selection and their ids the baseline.
    void reset(QList<Tag> tags);
    // Removes every tag with the id of `tag`, or appends `tag` when absent.
    void toggle(const Tag &tag);

    // Replaces the selection by the server's tags of the item, unless the user
    // changed it meanwhile or the server gave no answer for the item. Never
    // fails: the selection then keeps what it had.
    QCoro::Task<void> loadFrom(const QObject *context, TaggableType type, std::optional<qint64> itemId);

    // Stores the selection on the server for the item. True when there was
    // nothing to store or the store succeeded; false when it failed (the
    // selection is then left as it was).
    QCoro::Task<bool> save(TagsRepository *repository, TaggableType type, std::optional<qint64> itemId);

signals:
    void changed();

private:
    QList<Tag> _tags;
    QSet<qint64> _baseline;
};

} // namespace pv
