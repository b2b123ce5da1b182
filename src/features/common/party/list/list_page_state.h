#pragma once

// The state of a desktop list page over rows of type T: the whole list is
// fetched with the search text, then matched, sorted and paged in memory.
// Qt classes cannot be templates: the signals live in ListPageCore.

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/party/list/list_csv.h"
#include "features/common/party/list/list_page_core.h"
#include "ui/components/toast.h"
#include "ui/files/save_files.h"

#include <QList>
#include <QSet>
#include <algorithm>
#include <functional>
#include <qcoro/qcorotask.h>

namespace pv::party {

template<typename T, typename Id = qint64>
class ListPageState : public ListPageCore
{
public:
    // What a page supplies.
    struct Operations
    {
        // Every row for a search ("" asks for everything); failures are raised.
        std::function<QCoro::Task<QList<T>>(QString search)> fetch;
        FilterValues defaultFilters;
        // `query` is the search trimmed and lower-cased ("" for none).
        std::function<bool(const T &, const QString &query, const FilterValues &)> matches;
        // Negative, zero or positive; 0 for a key the page does not know.
        std::function<int(const T &, const T &, const PvSort &)> compare;
        std::function<Id(const T &)> idOf;
    };

    ListPageState(QWidget *page, Operations ops) : ListPageCore(page, ops.defaultFilters), _ops(std::move(ops)) {}

    // The start of the page: the filters are already a copy of the defaults.
    void start() { detach(reload(), QStringLiteral("list load")); }

    const QList<T> &rows() const { return _rows; }
    const QSet<Id> &selection() const { return _selection; }

    QCoro::Task<void> reload() override
    {
        QPointer<ListPageCore> alive(this);
        const quint64 generation = beginLoad();
        std::exception_ptr failure;
        try {
            QList<T> rows = co_await _ops.fetch(search());
            if (!alive)
                co_return;
            // An answer older than the latest reload never replaces it.
            if (!isLatest(generation))
                co_return;
            _rows = std::move(rows);
            endLoad(generation);
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (alive)
            co_await failLoad(generation, failure);
    }

    void setSelection(QSet<Id> selection)
    {
        _selection = std::move(selection);
        emit changed();
    }
    void selectWhere(const std::function<bool(const T &)> &test)
    {
        QSet<Id> picked;
        for (const T &row : filtered())
            if (test(row))
                picked.insert(_ops.idOf(row));
        setSelection(std::move(picked));
    }
    void selectAll()
    {
        selectWhere([](const T &) { return true; });
    }
    void clearSelection() { setSelection({}); }
    // Drops loaded rows (and their ids from the selection) without a reload.
    void removeRowsWhere(const std::function<bool(const T &)> &test)
    {
        QList<T> kept;
        for (const T &row : _rows) {
            if (test(row))
                _selection.remove(_ops.idOf(row));
            else
                kept.append(row);
        }
        _rows = std::move(kept);
        emit changed();
    }

    QList<T> filtered() const
    {
        const QString query = search().trimmed().toLower();
        QList<T> kept;
        for (const T &row : _rows)
            if (!_ops.matches || _ops.matches(row, query, filters()))
                kept.append(row);
        const std::optional<PvSort> s = sort() ? sort() : sortFromFilters();
        if (s && _ops.compare)
            std::stable_sort(kept.begin(), kept.end(),
                             [&](const T &a, const T &b) { return _ops.compare(a, b, *s) < 0; });
        return kept;
    }
    QList<T> pageRows() const { return pageSlice(filtered()); }
    QList<T> pageSlice(const QList<T> &all) const
    {
        const qsizetype n = all.size();
        const qsizetype start = std::clamp<qsizetype>(qsizetype(page() - 1) * perPage(), 0, n);
        const qsizetype end = std::clamp<qsizetype>(start + perPage(), 0, n);
        return all.mid(start, end - start);
    }
    QList<T> selectedRows() const
    {
        QList<T> out;
        for (const T &row : _rows)
            if (_selection.contains(_ops.idOf(row)))
                out.append(row);
        return out;
    }

    // Runs `action` on each row in turn; answers how many succeeded.
    QCoro::Task<int> deleteSequentially(QList<T> rows, std::function<QCoro::Task<void>(T)> action)
    {
        QPointer<ListPageCore> alive(this);
        int count = 0;
        for (const T &row : rows) {
            std::exception_ptr failure;
            try {
                co_await action(row);
                ++count;
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure) {
                if (!alive)
                    co_return count;
                co_await handleError(failure);
            }
        }
        co_return count;
    }

    // Writes the rows (default: filtered) as a CSV file the user places.
    QCoro::Task<void> exportCsv(std::function<QList<QStringList>(const QList<T> &)> convert, QString fileName,
                                QStringList headers, std::optional<QList<T>> rows = std::nullopt)
    {
        QPointer<ListPageCore> alive(this);
        const QList<T> list = rows ? *rows : filtered();
        if (list.isEmpty()) {
            toast(int(PvToastType::warning), pv::tr(QStringLiteral("Aucune ligne à exporter.")));
            co_return;
        }
        const QString text = buildCsv(headers, convert(list));
        QString path;
        bool failed = false;
        try {
            path = co_await saveTextFile(text, fileName, QStringLiteral("text/csv"));
        } catch (...) {
            failed = true;
        }
        if (!alive)
            co_return;
        if (failed)
            toast(int(PvToastType::error), pv::tr(QStringLiteral("Export impossible.")));
        else if (!path.isEmpty())
            toast(int(PvToastType::success), pv::tr(QStringLiteral("{dataCount} ligne(s) exportée(s)."),
                                                    {{QStringLiteral("dataCount"), QString::number(list.size())}}));
    }

private:
    Operations _ops;
    QList<T> _rows;
    QSet<Id> _selection;
};

} // namespace pv::party
