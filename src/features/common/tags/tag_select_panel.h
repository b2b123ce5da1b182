#pragma once

// The panel of the tag pickers: the company's tags with a search field and
// check marks, and the offer to create a tag from the search text.

#include "data/models/tags/tag.h"

#include <QList>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class PvSearchBar;
class TagsRepository;
} // namespace pv

class QVBoxLayout;

namespace pv::tags {

struct TagSelectPanelOptions
{
    QSet<qint64> selected;
    std::function<void(const Tag &)> onToggle;
    bool allowCreate = false;
    std::function<void()> onClear;
};

class TagSelectPanel : public QWidget
{
    Q_OBJECT
public:
    TagSelectPanel(TagsRepository &repository, TagSelectPanelOptions options, QWidget *parent = nullptr);

    bool loading() const { return _loading; }
    const QList<Tag> &tags() const { return _tags; }
    const QSet<qint64> &selected() const { return _selected; }
    // The tags the search shows, in the list's order.
    QList<Tag> visibleTags() const;
    // The search is not empty and no tag has exactly that name.
    bool offersCreate() const;
    void setSearch(const QString &text);
    void tap(const Tag &tag);
    // Creates a tag named after the trimmed search text.
    QCoro::Task<void> create();

signals:
    void changed();

private:
    QCoro::Task<void> _load();
    void _rebuild();

    TagsRepository &_repo;
    TagSelectPanelOptions _options;
    QList<Tag> _tags;
    QSet<qint64> _selected;
    bool _loading = true;
    bool _creating = false;
    QString _search;
    std::optional<QString> _color;
    PvSearchBar *_searchBar = nullptr;
    QVBoxLayout *_rows = nullptr;
};

} // namespace pv::tags
