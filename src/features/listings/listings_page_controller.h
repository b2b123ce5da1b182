#pragma once

// State of the listings page: the index, the search and the two filters, and
// the one generation that may run at a time (busyKey).

#include "features/listings/listing_records.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv::listings {

class ListingsApi;

struct ListingGroup
{
    int year = 0;
    // The filing deadline shows under a year holding a national listing.
    bool hasNational = false;
    QList<ListingSummary> items;
};

class ListingsPageController : public QObject
{
    Q_OBJECT
public:
    ListingsPageController(ListingsApi &api, QWidget *screen = nullptr, QObject *parent = nullptr);

    ListingsApi &api() const { return _api; }
    const std::optional<ListingsIndex> &index() const { return _index; }
    bool loading() const { return _loading; }
    const std::optional<QString> &error() const { return _error; }
    const QString &query() const { return _query; }
    const QMap<QString, QSet<QString>> &filters() const { return _filters; }
    const std::optional<QString> &busyKey() const { return _busyKey; }
    bool hasSearchOrFilter() const;

    void setQuery(const QString &query);
    void setFilters(QMap<QString, QSet<QString>> filters);

    QList<ListingSummary> visible() const;
    QList<ListingGroup> groups() const;
    // Years offered by the generate picker, and whether the national listing may be generated.
    QList<int> generateYears(int currentYear) const;
    bool nationalAllowed() const;

    QCoro::Task<void> load();
    // The new listing's id to open, or none (busy, failed, or no id answered).
    QCoro::Task<std::optional<qint64>> generate(int year, ListingType type);

signals:
    void changed();

private:
    ListingsApi &_api;
    QPointer<QWidget> _screen;
    std::optional<ListingsIndex> _index;
    bool _loading = true;
    std::optional<QString> _error;
    QString _query;
    QMap<QString, QSet<QString>> _filters;
    std::optional<QString> _busyKey;
    quint64 _loadSequence = 0;
};

} // namespace pv::listings
