#pragma once

// The items that carry one tag, grouped by kind, each leading to its page.

#include "data/models/tags/tag.h"

#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class TagsRepository;
}

namespace pv::tags {

// The in-app path of an item, or none when it has no page.
std::optional<QString> taggedItemPath(const TaggedItem &item);

class TagItemsView : public QWidget
{
    Q_OBJECT
public:
    TagItemsView(TagsRepository &repository, qint64 tagId, QWidget *parent = nullptr);
    const std::optional<QString> &error() const { return _error; }
    const std::optional<TagItems> &items() const { return _items; }

signals:
    void loaded();

private:
    QCoro::Task<void> _load(qint64 tagId);
    void _show();

    TagsRepository &_repo;
    std::optional<TagItems> _items;
    std::optional<QString> _error;
};

QCoro::Task<void> showTagItemsModal(QWidget *context, TagsRepository &repository, qint64 tagId, QString tagName);

} // namespace pv::tags
