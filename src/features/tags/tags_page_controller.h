#pragma once

// State of the desktop tags page: the loaded tags, the view settings (search,
// usage, sort, colour, grouping, paging) and the selection for bulk actions.
// Loads are numbered so that a late answer of an older load is dropped.

#include "data/models/tags/tag.h"
#include "data/models/tags/taggable_type.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class TagsRepository;
}

namespace pv::tags {

class TagsPageController : public QObject
{
    Q_OBJECT
public:
    TagsPageController(TagsRepository &repository, QObject *parent = nullptr);

    static constexpr int kPagerThreshold = 25;

    const QList<Tag> &tags() const { return _tags; }
    bool loading() const { return _loading; }
    const std::optional<QString> &error() const { return _error; }
    const QString &search() const { return _search; }
    const QString &usage() const { return _usage; }
    const QString &sort() const { return _sort; }
    const std::optional<QString> &colorFilter() const { return _color; }
    // Kept: the tags used by this type (the phone list's chips).
    const std::optional<TaggableType> &typeFilter() const { return _type; }
    bool groupByColor() const { return _groupByColor; }
    const QSet<qint64> &selection() const { return _selection; }
    int page() const { return _page; }
    int pageSize() const { return _pageSize; }
    TagsRepository &repository() const { return _repo; }
    // Creating and deleting need the server's tags API.
    bool writable() const;
    // The search text as typed, the usage or the colour filter is set.
    bool hasFilters() const;

    // Each returns to page 1 (search, usage, colour, page size) or keeps it.
    void setSearch(const QString &text);
    void setUsage(const QString &usage);
    void setSort(const QString &sort);
    void toggleColor(const QString &hex);
    void clearColor();
    // Sets the type filter, or clears it when it is that type already.
    void toggleType(TaggableType type);
    void setGroupByColor(bool on);
    void setPage(int page);
    void setPageSize(int size);
    void setSelection(QSet<qint64> ids);
    void selectAllFiltered();

    QList<Tag> filtered() const;
    QList<Tag> pageRows() const;
    // Loaded tags (whatever the filters) per palette position.
    QList<int> colorCounts() const;
    // The tags kept by the usage filter alone, and their counts per type and
    // per palette position (what the phone chips count).
    QList<Tag> byUsage() const;
    int typeCount(TaggableType type) const;
    QList<int> usageColorCounts() const;

    // `initial` shows the loading state; later loads keep the rows shown.
    QCoro::Task<void> load(bool initial = false);

signals:
    void changed();

private:
    TagsRepository &_repo;
    QList<Tag> _tags;
    bool _loading = true;
    std::optional<QString> _error;
    quint64 _sequence = 0;
    QString _search;
    QString _usage;
    QString _sort = QStringLiteral("name_asc");
    std::optional<QString> _color;
    std::optional<TaggableType> _type;
    bool _groupByColor = false;
    QSet<qint64> _selection;
    int _page = 1;
    int _pageSize = 25;
};

// The filter and order rules of the page, also used by the phone list.
bool tagPassesUsage(const Tag &tag, const QString &usage);
bool tagMatchesQuery(const Tag &tag, const QString &query);
void sortTags(QList<Tag> &tags, const QString &sort);

} // namespace pv::tags
