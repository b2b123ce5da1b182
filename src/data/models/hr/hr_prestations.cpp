#include "data/models/hr/hr_prestations.h"

#include "core/clock.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"
#include "data/models/server_color_defaults.h"

#include <QDate>

namespace pv {

namespace {

struct MonthYear
{
    qint64 month;
    qint64 year;
    qint64 daysInMonth;
};

MonthYear monthYearOf(const Json &json)
{
    const QDate today = Clock::instance().now().toLocalTime().date();
    MonthYear m;
    m.month = asInt(field(json, "month"), today.month());
    m.year = asInt(field(json, "year"), today.year());
    const auto days = asIntOrNull(field(json, "days_in_month"));
    m.daysInMonth = days ? *days : hrDaysInMonth(m.year, m.month);
    return m;
}

} // namespace

qint64 hrDaysInMonth(qint64 year, qint64 month)
{
    // The day before the first day of the following month, on calendar dates.
    const QDate firstOfYear(int(year), 1, 1);
    if (!firstOfYear.isValid())
        return 0;
    const QDate firstOfNext = firstOfYear.addMonths(int(month));
    return firstOfNext.isValid() ? firstOfNext.addDays(-1).day() : 0;
}

HrPrestationCode HrPrestationCode::fromJson(const Json &json)
{
    HrPrestationCode c;
    c.id = asInt(field(json, "id"));
    c.code = asText(field(json, "code"));
    c.label = asText(field(json, "label"));
    c.color = asTextOrNull(field(json, "color"));
    c.status = asTextOrNull(field(json, "status")).value_or(QStringLiteral("worked"));
    c.paid = asBool(field(json, "paid"), true);
    c.countsAsWorked = asBool(field(json, "counts_as_worked"));
    c.requiresDocument = asBool(field(json, "requires_document"));
    c.deductsLeaveTypeId = asIntOrNull(field(json, "deducts_leave_type_id"));
    c.sortOrder = asInt(field(json, "sort_order"), 50);
    c.isActive = asBool(field(json, "is_active"), true);
    c.isSystem = asBool(field(json, "is_system"));
    return c;
}

Json HrPrestationCode::toPayload() const
{
    Json p = Json::object();
    p["code"] = jsonText(code.trimmed().toUpper());
    p["label"] = jsonText(label.trimmed());
    p["status"] = jsonText(status);
    p["color"] = jsonText(color.value_or(QString::fromLatin1(kServerPrestationColor)));
    p["paid"] = paid;
    p["counts_as_worked"] = countsAsWorked;
    p["requires_document"] = requiresDocument;
    p["deducts_leave_type_id"] = jsonOrNull(deductsLeaveTypeId);
    p["sort_order"] = sortOrder;
    p["is_active"] = isActive;
    return p;
}

HrPrestationDay HrPrestationDay::fromJson(const Json &json)
{
    HrPrestationDay d;
    d.code = asTextOrNull(field(json, "code"));
    d.status = asTextOrNull(field(json, "status"));
    d.hours = asDoubleOrNull(field(json, "hours"));
    d.label = asTextOrNull(field(json, "label"));
    d.color = asTextOrNull(field(json, "color"));
    return d;
}

void HrPrestationDays::set(qint64 day, const HrPrestationDay &value)
{
    for (auto &entry : _entries) {
        if (entry.first == day) {
            entry.second = value;
            return;
        }
    }
    _entries.append({day, value});
}

const HrPrestationDay *HrPrestationDays::find(qint64 day) const
{
    for (const auto &entry : _entries) {
        if (entry.first == day)
            return &entry.second;
    }
    return nullptr;
}

QList<qint64> HrPrestationDays::dayNumbers() const
{
    QList<qint64> numbers;
    for (const auto &entry : _entries)
        numbers.append(entry.first);
    return numbers;
}

HrPrestationDays HrPrestationDays::fromJson(const Json &value)
{
    HrPrestationDays days;
    if (value.is_object()) {
        for (const auto &[key, day] : value.items()) {
            const auto number = asIntOrNull(Json(key));
            if (number && *number > 0 && day.is_object())
                days.set(*number, HrPrestationDay::fromJson(day));
        }
    } else if (value.is_array()) {
        qint64 position = 0;
        for (const Json &day : value) {
            ++position;
            if (!day.is_object())
                continue;
            const qint64 number = asIntOrNull(field(day, "day")).value_or(position);
            days.set(number, HrPrestationDay::fromJson(day));
        }
    }
    return days;
}

HrPrestationSummary HrPrestationSummary::fromJson(const Json &json)
{
    HrPrestationSummary s;
    s.workedDays = asInt(field(json, "worked_days"));
    s.workedHours = asDouble(field(json, "worked_hours"));
    s.totalHours = asDouble(field(json, "total_hours"));
    return s;
}

HrPrestationsMonth HrPrestationsMonth::fromJson(const Json &json)
{
    HrPrestationsMonth m;
    const MonthYear my = monthYearOf(json);
    m.month = my.month;
    m.year = my.year;
    m.daysInMonth = my.daysInMonth;
    m.days = HrPrestationDays::fromJson(field(json, "days"));
    const Json &summary = field(json, "summary");
    m.summary = HrPrestationSummary::fromJson(summary.is_object() ? summary : json);
    return m;
}

HrPrestationSaveResult HrPrestationSaveResult::fromJson(const Json &json)
{
    HrPrestationSaveResult r;
    r.status = asTextOrNull(field(json, "status"));
    r.summary = HrPrestationSummary::fromJson(asMap(field(json, "summary")));
    return r;
}

HrPrestationsOverviewRow HrPrestationsOverviewRow::fromJson(const Json &json)
{
    HrPrestationsOverviewRow r;
    r.employee = HrEmployeeRef::fromJson(json);
    r.days = HrPrestationDays::fromJson(field(json, "days"));
    r.summary = HrPrestationSummary::fromJson(asMap(field(json, "summary")));
    return r;
}

HrPrestationsOverview HrPrestationsOverview::fromJson(const Json &json)
{
    HrPrestationsOverview o;
    const MonthYear my = monthYearOf(json);
    o.month = my.month;
    o.year = my.year;
    o.daysInMonth = my.daysInMonth;
    o.employees = mapList(field(json, "employees"), HrPrestationsOverviewRow::fromJson);
    o.totals = HrPrestationSummary::fromJson(asMap(field(json, "totals")));
    return o;
}

} // namespace pv
