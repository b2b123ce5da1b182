#include "data/repositories/opening_hours_repository.h"

namespace pv {

QString OpeningHoursRepository::scopePath(std::optional<qint64> locationId)
{
    if (!locationId)
        return QStringLiteral("/../shop/opening-hours/shop");
    return QStringLiteral("/../shop/opening-hours/locations/") + seg(*locationId);
}

Json OpeningHoursRepository::dayObject(const OhDay &day)
{
    Json object = Json::object();
    object["weekday"] = day.weekday.toStdString();
    if (day.isClosed) {
        object["is_closed"] = true;
    } else if (day.is24h) {
        object["is_24h"] = true;
    } else {
        Json ranges = Json::array();
        for (const OhRange &range : day.ranges)
            ranges.push_back(Json{{"opens_at", range.opensAt.toStdString()}, {"closes_at", range.closesAt.toStdString()}});
        object["ranges"] = std::move(ranges);
    }
    return object;
}

Json OpeningHoursRepository::specialDay(QDate from, std::optional<QDate> to, bool closed, bool allDay,
                                        QList<OhRange> ranges, QString label)
{
    Json object = Json::object();
    object["date"] = to ? Json() : Json(apiDate(from).toStdString());
    object["date_from"] = to ? Json(apiDate(from).toStdString()) : Json();
    object["date_to"] = to ? Json(apiDate(*to).toStdString()) : Json();
    object["is_closed"] = closed;
    object["is_24h"] = !closed && allDay ? Json(true) : Json();
    if (!closed && !allDay) {
        Json list = Json::array();
        for (const OhRange &range : ranges)
            list.push_back(Json{{"opens_at", range.opensAt.toStdString()}, {"closes_at", range.closesAt.toStdString()}});
        object["ranges"] = std::move(list);
    } else {
        object["ranges"] = Json();
    }
    const QString text = label.trimmed();
    object["label"] = text.isEmpty() ? Json() : Json(text.toStdString());
    return object;
}

QCoro::Task<OpeningHoursOverview> OpeningHoursRepository::overview()
{
    auto pending = api().get(QStringLiteral("/../shop/opening-hours"));
    const Json answer = co_await std::move(pending);
    co_return OpeningHoursOverview::fromJson(block(answer, {"data"}));
}

QCoro::Task<std::map<qint64, StoreLocation>> OpeningHoursRepository::locationDetails()
{
    std::map<qint64, StoreLocation> byId;
    try {
        auto pending = api().get(QStringLiteral("/../shop/pos/locations"));
        const Json answer = co_await std::move(pending);
        for (const StoreLocation &location : mapList(rows(answer, {"locations", "data"}), StoreLocation::fromJson))
            byId[location.id] = location;
    } catch (...) {
        // The section shows the locations without their details.
        byId.clear();
    }
    co_return byId;
}

QCoro::Task<void> OpeningHoursRepository::saveShop(QList<OhDay> days)
{
    Json list = Json::array();
    for (const OhDay &day : days)
        list.push_back(dayObject(day));
    Json body = Json::object();
    body["days"] = std::move(list);
    auto pending = api().put(scopePath(std::nullopt), std::move(body));
    co_await std::move(pending);
}

QCoro::Task<void> OpeningHoursRepository::saveLocation(qint64 locationId, QList<OhDay> days)
{
    Json list = Json::array();
    for (const OhDay &day : days)
        list.push_back(dayObject(day));
    Json body = Json::object();
    body["days"] = std::move(list);
    auto pending = api().put(scopePath(locationId), std::move(body));
    co_await std::move(pending);
}

QCoro::Task<void> OpeningHoursRepository::resetLocation(qint64 locationId)
{
    auto pending = api().del(scopePath(locationId));
    co_await std::move(pending);
}

QCoro::Task<void> OpeningHoursRepository::addSpecialDays(std::optional<qint64> locationId, Json specialDay)
{
    auto pending = api().post(scopePath(locationId) + QStringLiteral("/special-days"), clean(specialDay));
    co_await std::move(pending);
}

QCoro::Task<void> OpeningHoursRepository::deleteSpecialDay(std::optional<qint64> locationId, qint64 specialDayId)
{
    auto pending = api().del(scopePath(locationId) + QStringLiteral("/special-days/") + seg(specialDayId));
    co_await std::move(pending);
}

QCoro::Task<void> OpeningHoursRepository::deleteSpecialDaysBetween(std::optional<qint64> locationId, QDate first,
                                                                   QDate last)
{
    // The dates are written by us (digits and dashes): safe inside the path's query.
    const QString path = scopePath(locationId) + QStringLiteral("/special-days?date_from=") + apiDate(first)
                         + QStringLiteral("&date_to=") + apiDate(last);
    auto pending = api().del(path);
    co_await std::move(pending);
}

} // namespace pv
