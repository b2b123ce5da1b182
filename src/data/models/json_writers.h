#pragma once

// The writing side of the records: `toJson` of every record builds its map
// through these small helpers so that none values, date-times and API dates
// are written the same way everywhere.

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pv {

Json jsonText(const QString &text);
Json jsonOrNull(const std::optional<QString> &text);
Json jsonOrNull(const std::optional<qint64> &value);
Json jsonOrNull(const std::optional<double> &value);
Json jsonOrNull(const std::optional<bool> &value);
Json jsonStringList(const QStringList &texts);

// ISO 8601 with milliseconds; a UTC date-time ends in "Z", a local one has no
// zone, so that `asDateTime` reads it back as the same instant.
QString isoDateTime(const QDateTime &dateTime);
Json isoOrNull(const std::optional<QDateTime> &dateTime);
// Year-month-day of the value's own calendar fields, or null.
Json apiDateOrNull(const std::optional<QDateTime> &dateTime);

// The map without its null entries (records whose body leaves out what is none).
Json withoutNulls(const Json &map);

// Each record's own `toJson`, in order.
template <typename Record>
Json jsonList(const QList<Record> &records)
{
    Json list = Json::array();
    for (const Record &record : records)
        list.push_back(record.toJson());
    return list;
}

// A map of text keys to texts, in the given order.
template <typename Pairs>
Json jsonTextMap(const Pairs &pairs)
{
    Json map = Json::object();
    for (const auto &[key, value] : pairs)
        map[key.toStdString()] = value.toStdString();
    return map;
}

} // namespace pv
