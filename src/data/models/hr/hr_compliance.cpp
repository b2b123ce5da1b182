#include "data/models/hr/hr_compliance.h"

#include "data/models/hr/hr_blank.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

HrComplianceItem HrComplianceItem::fromJson(const Json &json)
{
    HrComplianceItem i;
    i.ok = asBool(field(json, "ok"));
    i.label = asText(field(json, "label"));
    i.detail = asTextOrNull(field(json, "detail"));
    i.action = asTextOrNull(field(json, "action"));
    i.warning = asBool(field(json, "warning"));
    return i;
}

HrCompliance HrCompliance::fromJson(const Json &json)
{
    HrCompliance c;
    c.items = mapList(field(json, "items"), HrComplianceItem::fromJson);
    c.score = asInt(field(json, "score"));
    c.total = asInt(field(json, "total"));
    c.deadline = asDateTime(field(json, "deadline"));
    c.graceUntil = asDateTime(field(json, "grace_until"));
    c.retentionYears = asInt(field(json, "retention_years"), 5);
    return c;
}

HrIntegrity HrIntegrity::fromJson(const Json &json)
{
    HrIntegrity i;
    i.ok = asBool(field(json, "ok"), true);
    i.events = asInt(field(json, "events"));
    i.eventsInPeriod = asInt(field(json, "events_in_period"));
    i.firstBrokenEventId = asIntOrNull(field(json, "first_broken_event_id"));
    i.fingerprint = asTextOrNull(field(json, "fingerprint"));
    i.checkedAt = asDateTime(field(json, "checked_at"));
    return i;
}

HrReminder HrReminder::fromJson(const Json &json)
{
    HrReminder r;
    r.id = asInt(field(json, "id"));
    r.employeeId = asIntOrNull(field(json, "employee_id"));
    if (auto employee = asMapOrNull(field(json, "employee")))
        r.employee = HrEmployeeRef::fromJson(*employee);
    r.kind = asText(field(json, "kind"), QStringLiteral("custom"));
    r.kindLabel = asTextOrNull(field(json, "kind_label"));
    r.title = asText(field(json, "title"));
    r.description = asTextOrNull(field(json, "description"));
    r.dueDate = asDateTime(field(json, "due_date"));
    r.daysLeft = asInt(field(json, "days_left"));
    r.overdue = asBool(field(json, "overdue"));
    r.notifyDaysBefore = asInt(field(json, "notify_days_before"), 10);
    r.status = asText(field(json, "status"), QStringLiteral("open"));
    r.source = asText(field(json, "source"), QStringLiteral("manual"));
    return r;
}

Json HrReminder::payload(const QString &title, const std::optional<QString> &description,
                         const QDate &dueDate, qint64 notifyDaysBefore,
                         std::optional<qint64> employeeId, const std::optional<QString> &kind)
{
    Json p = Json::object();
    p["title"] = jsonText(title.trimmed());
    p["description"] = jsonOrNull(hrBlank(description));
    p["due_date"] = jsonText(apiDate(dueDate));
    p["notify_days_before"] = notifyDaysBefore;
    p["employee_id"] = jsonOrNull(employeeId);
    p["kind"] = jsonOrNull(hrBlank(kind));
    return p;
}

HrRemindersPage HrRemindersPage::fromJson(const Json &json)
{
    HrRemindersPage p;
    p.items = mapList(field(json, "items"), HrReminder::fromJson);
    const Json counts = asMap(field(json, "counts"));
    p.due = asInt(field(counts, "due"));
    p.open = asInt(field(counts, "open"));
    return p;
}

} // namespace pv
