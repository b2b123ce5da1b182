#include "features/listings/listings_page_controller.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/errors/session_expiry.h"
#include "features/listings/listing_formats.h"
#include "features/listings/listings_api.h"
#include "ui/views/ops/ops_shared.h"

#include <algorithm>
#include <map>

namespace pv::listings {

ListingsPageController::ListingsPageController(ListingsApi &api, QWidget *screen, QObject *parent)
    : QObject(parent), _api(api), _screen(screen)
{
}

bool ListingsPageController::hasSearchOrFilter() const
{
    if (!_query.trimmed().isEmpty())
        return true;
    for (const QSet<QString> &values : _filters) {
        if (!values.isEmpty())
            return true;
    }
    return false;
}

void ListingsPageController::setQuery(const QString &query)
{
    _query = query;
    emit changed();
}

void ListingsPageController::setFilters(QMap<QString, QSet<QString>> filters)
{
    _filters = std::move(filters);
    emit changed();
}

QList<ListingSummary> ListingsPageController::visible() const
{
    QList<ListingSummary> kept;
    if (!_index)
        return kept;
    const QString q = _query.trimmed().toLower();
    const QSet<QString> types = _filters.value(QStringLiteral("type"));
    const QSet<QString> statuses = _filters.value(QStringLiteral("status"));
    for (const ListingSummary &item : _index->items) {
        if (!types.isEmpty() && !types.contains(listingTypeWire(item.type)))
            continue;
        if (!statuses.isEmpty() && !statuses.contains(listingStatusName(item.status)))
            continue;
        if (!q.isEmpty()) {
            const QString text = (QString::number(item.year) + QLatin1Char(' ') + listingTypeLabel(item.type) + QLatin1Char(' ')
                                  + listingStatusLabel(item.status) + QLatin1Char(' ') + item.filedReference.value_or(QString()))
                                     .toLower();
            if (!text.contains(q))
                continue;
        }
        kept.append(item);
    }
    return kept;
}

QList<ListingGroup> ListingsPageController::groups() const
{
    std::map<int, ListingGroup, std::greater<int>> byYear;
    for (const ListingSummary &item : visible()) {
        ListingGroup &group = byYear[item.year];
        group.year = item.year;
        group.hasNational = group.hasNational || item.type == ListingType::national;
        group.items.append(item);
    }
    QList<ListingGroup> list;
    for (auto &entry : byYear)
        list.append(entry.second);
    return list;
}

QList<int> ListingsPageController::generateYears(int currentYear) const
{
    if (_index && !_index->years.isEmpty())
        return _index->years;
    return {currentYear};
}

bool ListingsPageController::nationalAllowed() const { return _index ? _index->nationalAvailable : true; }

QCoro::Task<void> ListingsPageController::load()
{
    const quint64 mine = ++_loadSequence;
    _loading = true;
    _error.reset();
    emit changed();
    QPointer<ListingsPageController> self(this);
    std::optional<ListingsIndex> answer;
    try {
        auto pending = _api.index();
        answer = co_await std::move(pending);
    } catch (...) {
        // A 401 ends the session; any other failure shows the page's error.
        if (self)
            expireOnUnauthorized(_screen ? static_cast<QObject *>(_screen) : this, std::current_exception());
    }
    // The last answer to arrive wins; an older load's answer is dropped.
    if (!self || mine != _loadSequence)
        co_return;
    _loading = false;
    if (answer)
        _index = std::move(answer);
    else
        _error = pv::tr(QStringLiteral("Impossible de charger les listings."));
    emit changed();
}

QCoro::Task<std::optional<qint64>> ListingsPageController::generate(int year, ListingType type)
{
    const QString key = QString::number(year) + QLatin1Char('-') + listingTypeWire(type);
    if (_busyKey)
        co_return std::nullopt;
    _busyKey = key;
    emit changed();
    QPointer<ListingsPageController> self(this);
    std::optional<qint64> opened;
    try {
        auto pending = _api.generate(year, type);
        const ListingDetail detail = co_await std::move(pending);
        if (!self)
            co_return std::nullopt;
        co_await load();
        opened = detail.listing.id;
    } catch (...) {
        if (self && _screen)
            opsReportError(_screen, std::current_exception());
    }
    if (!self)
        co_return std::nullopt;
    _busyKey.reset();
    emit changed();
    co_return opened;
}

} // namespace pv::listings
