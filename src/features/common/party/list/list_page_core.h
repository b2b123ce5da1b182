#pragma once

// The untyped half of a desktop list page's state: everything but the rows and
// the selection, and the signal that tells the page to redraw. The typed half
// is ListPageState<T> (list_page_state.h).

#include "features/common/party/list/filter_values.h"
#include "ui/views/table/pv_column.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <optional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace pv::party {

// The sort a "sort" filter describes ("created_at_desc" → created_at,
// descending); none when the set is missing or empty.
std::optional<PvSort> sortFromFilters(const FilterValues &filters);

class ListPageCore : public QObject
{
    Q_OBJECT
public:
    // `page` is where toasts show and the session is found; the state lives
    // as long as the page.
    ListPageCore(QWidget *page, FilterValues defaultFilters);
    ~ListPageCore() override;

    bool loading() const { return _loading; }
    const std::optional<QString> &error() const { return _error; }
    const QString &search() const { return _search; }
    const FilterValues &filters() const { return _filters; }
    const FilterValues &defaultFilters() const { return _defaults; }
    int page() const { return _page; }
    int perPage() const { return _perPage; }
    const std::optional<PvSort> &sort() const { return _sort; }
    bool localData() const { return _localData; }
    QWidget *pageWidget() const { return _pageWidget; }

    virtual QCoro::Task<void> reload() = 0;

    void onSearch(const QString &text);
    void applyFilters(FilterValues filters);
    void removeFilterTag(const FilterTag &chip);
    void setPage(int page);
    void setPerPage(int perPage);
    void setSort(std::optional<PvSort> sort);
    void setLocalData(bool local);
    std::optional<PvSort> sortFromFilters() const { return party::sortFromFilters(_filters); }

    // Reports a failed action: a 401 hands over to the session's expiry, any
    // other failure shows an error toast (the server's message, else `fallback`).
    QCoro::Task<void> handleError(std::exception_ptr error, std::optional<QString> fallback = std::nullopt);

signals:
    void changed();

protected:
    // A load starts: loading, no error; answers its generation.
    quint64 beginLoad();
    // Whether `generation` is still the latest load (older answers are dropped).
    bool isLatest(quint64 generation) const { return generation == _generation; }
    void endLoad(quint64 generation);
    QCoro::Task<void> failLoad(quint64 generation, std::exception_ptr error);
    // Shows a toast while the page is open.
    void toast(int type, const QString &message);

private:
    QPointer<QWidget> _pageWidget;
    FilterValues _defaults;
    bool _loading = true;
    std::optional<QString> _error;
    QString _search;
    FilterValues _filters;
    int _page = 1;
    int _perPage = 25;
    std::optional<PvSort> _sort;
    bool _localData = false;
    quint64 _generation = 0;
};

} // namespace pv::party
