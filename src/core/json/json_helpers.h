#pragma once

// Tolerant readers for the server's loose JSON. Every record reads its fields
// through these functions and nothing else converts JSON values: a value of the
// wrong kind gives none, the caller's fallback or an empty value, never an error.
//
// Usage:
//
//     #include "core/json/json_helpers.h"
//
//     Customer Customer::fromJson(const pv::Json &j)
//     {
//         Customer c;
//         c.id = pv::asInt(pv::field(j, "id"));
//         c.name = pv::asText(pv::firstOf(j, {"name", "company_name"}));
//         c.email = pv::asTextOrNull(pv::field(j, "email"));     // std::optional<QString>
//         c.total = pv::asDouble(pv::field(j, "total"));           // "12,50" -> 12.5
//         c.active = pv::asBool(pv::field(j, "active"), true);    // "yes", 1, "on" ...
//         c.createdAt = pv::asDateTime(pv::field(j, "created_at")); // std::optional<QDateTime>
//         c.tags = pv::asStringList(pv::field(j, "tags"));
//         c.contacts = pv::mapList(pv::field(j, "contacts"), Contact::fromJson);
//         c.raw = pv::asMap(j);
//         return c;
//     }
//
// `field` is the safe look-up: a missing key, or a value that is not a map,
// gives a JSON null (never use `json[key]` on a const value: it is undefined
// behaviour when the key is missing). Maps and lists are plain `pv::Json`
// objects and arrays; iterate them with range-for or `.items()`.

#include "core/json.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace pv {

// A map's value under `key`, or a JSON null when the key is missing or `map`
// is not a map. The reference lives as long as `map`.
const Json &field(const Json &map, std::string_view key);

// The first value of `map` under `keys`, in that order, that is present and
// not null; a JSON null when there is none.
const Json &firstOf(const Json &map, std::initializer_list<std::string_view> keys);
const Json &firstOf(const Json &map, const std::vector<std::string_view> &keys);

// ---- Numbers ---------------------------------------------------------------
// Integers: decimals are truncated toward zero; texts may be "12", " 0x1F ",
// "12,5" (rounded half away from zero: 13). Booleans are not numbers.
qint64 asInt(const Json &value, qint64 fallback = 0);
std::optional<qint64> asIntOrNull(const Json &value);
// Decimals: texts may use a decimal comma ("12,50"); no thousands separators.
double asDouble(const Json &value, double fallback = 0.0);
std::optional<double> asDoubleOrNull(const Json &value);

// ---- Texts and flags ---------------------------------------------------------
// The text form of any value; `fallback` only for null or missing.
QString asText(const Json &value, const QString &fallback = {});
// Null, missing and an empty text form give none. Not trimmed.
std::optional<QString> asTextOrNull(const Json &value);
// Text form, trimmed, in lower case.
QString asSlug(const Json &value);
// true/false, non-zero numbers, "1"/"true"/"yes"/"on", "0"/"false"/"no"/"off";
// the empty text is false; anything else gives `fallback`.
bool asBool(const Json &value, bool fallback = false);

// ---- Dates -------------------------------------------------------------------
// Unix seconds (up to 100,000,000,000) or milliseconds, ISO 8601 texts (with a
// zone: UTC; without: local time) and day-first texts "31/01/2024 8:05".
std::optional<QDateTime> asDateTime(const Json &value);
// "2024-05-05": the date's own calendar fields, the year unpadded.
QString apiDate(const QDate &date);
QString apiDate(const QDateTime &dateTime);

// ---- Maps and lists ----------------------------------------------------------
// The map itself, or an empty map.
Json asMap(const Json &value);
std::optional<Json> asMapOrNull(const Json &value);
// The list itself, or an empty list.
Json asList(const Json &value);
// The maps of a list (other items dropped), or of a map's "data" list; else empty.
Json asMapList(const Json &value);
// Text forms of a list's non-null items; a non-empty text gives a one-item list.
QStringList asStringList(const Json &value);
// Each item of a list through asInt / asDouble with fallback 0.
QList<qint64> asIntList(const Json &value);
QList<double> asDoubleList(const Json &value);
// A map's entries, in the map's order, each through asDouble with fallback 0.
using DoubleSeries = std::vector<std::pair<QString, double>>;
DoubleSeries asDoubleSeries(const Json &value);

// ---- Local time ----------------------------------------------------------------
// Each conversion to or from local time asks the system for its zone, which
// costs far more than reading the value. While a LocalTimeReuse lives on the
// current thread, the same wall-clock time or the same instant is converted
// once and the result reused: list readers open one, since the rows of a page
// repeat their days. Scopes nest; the outermost one owns the memory.
class LocalTimeReuse
{
public:
    LocalTimeReuse();
    ~LocalTimeReuse();
    LocalTimeReuse(const LocalTimeReuse &) = delete;
    LocalTimeReuse &operator=(const LocalTimeReuse &) = delete;

private:
    bool m_owner = false;
};

// QDateTime(date, time, Qt::LocalTime).
QDateTime localDateTime(QDate date, QTime time);
// dateTime.toLocalTime().
QDateTime toLocalTime(const QDateTime &dateTime);

// The records that `reader` (callable with `const Json &`) reads from the maps
// of asMapList(value); a map whose reading throws is skipped.
template <typename Reader>
auto mapList(const Json &value, Reader &&reader)
{
    using Record = std::decay_t<std::invoke_result_t<Reader &, const Json &>>;
    QList<Record> records;
    // Read in place: the list of a big page is not copied first.
    const Json &list = value.is_object() ? field(value, "data") : value;
    if (!list.is_array())
        return records;
    const LocalTimeReuse reuse;
    records.reserve(qsizetype(list.size()));
    for (const Json &map : list) {
        if (!map.is_object())
            continue;
        try {
            records.append(reader(map));
        } catch (...) {
            // One unreadable row must not cost the caller the whole list.
        }
    }
    return records;
}

// ---- Lower-level pieces shared with other number readers -------------------
// The text form of a decimal: shortest round trip, "3.0", "0.000001", "1e-7",
// "1.5e+21", "NaN", "Infinity".
QString decimalText(double value);
// A decimal literal (sign, digits with at most one point, optional exponent;
// ".5" and "5." accepted; "NaN", "Infinity", "-Infinity"), independent of the
// C locale. No trimming, no comma handling.
std::optional<double> parseDecimalLiteral(std::string_view text);

} // namespace pv
