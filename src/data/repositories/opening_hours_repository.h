#pragma once

#include "data/models/opening_hours/opening_hours.h"
#include "data/models/pos/store_location.h"
#include "data/repositories/base_repository.h"

#include <QDate>
#include <QList>
#include <map>
#include <optional>

namespace pv {

// The weekly opening hours of the shop and of each store location, and their
// special days. Not in the registry: the opening-hours settings section makes
// one on the shared client. The resources sit one level above the API root.
class OpeningHoursRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<OpeningHoursOverview> overview();
    // Never fails: any error gives an empty map.
    QCoro::Task<std::map<qint64, StoreLocation>> locationDetails();
    QCoro::Task<void> saveShop(QList<OhDay> days);
    QCoro::Task<void> saveLocation(qint64 locationId, QList<OhDay> days);
    // The location follows the shop's hours again; its special days stay.
    QCoro::Task<void> resetLocation(qint64 locationId);
    // `locationId` none: the shop itself. The object is cleaned before sending.
    QCoro::Task<void> addSpecialDays(std::optional<qint64> locationId, Json specialDay);
    QCoro::Task<void> deleteSpecialDay(std::optional<qint64> locationId, qint64 specialDayId);
    QCoro::Task<void> deleteSpecialDaysBetween(std::optional<qint64> locationId, QDate first, QDate last);

    // "/../shop/opening-hours/shop" or ".../locations/{id}".
    static QString scopePath(std::optional<qint64> locationId);
    // The special-day object of the form: one day or a period, closed, all day
    // or in ranges, with an optional label; null members stay for the cleaning.
    static Json specialDay(QDate from, std::optional<QDate> to, bool closed, bool allDay, QList<OhRange> ranges,
                           QString label);
    // The day object of the weekly hours: a closed day wins over an all-day one.
    static Json dayObject(const OhDay &day);
};

} // namespace pv
