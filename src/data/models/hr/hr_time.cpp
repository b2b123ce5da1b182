#include "data/models/hr/hr_time.h"

#include "core/json/json_helpers.h"

namespace pv {

HrTimeTotals HrTimeTotals::fromJson(const Json &json)
{
    HrTimeTotals t;
    t.workedMinutes = asInt(field(json, "worked_minutes"));
    t.plannedMinutes = asInt(field(json, "planned_minutes"));
    t.overtimeMinutes = asInt(field(json, "overtime_minutes"));
    t.breakMinutes = asInt(field(json, "break_minutes"));
    t.anomalies = asInt(field(json, "anomalies"));
    return t;
}

HrTimeCorrection HrTimeCorrection::fromJson(const Json &json)
{
    HrTimeCorrection c;
    c.field = asText(pv::field(json, "field"));
    c.oldValue = asTextOrNull(pv::field(json, "old_value"));
    c.newValue = asTextOrNull(pv::field(json, "new_value"));
    c.reason = asTextOrNull(pv::field(json, "reason"));
    c.byName = asTextOrNull(pv::field(json, "by_name"));
    c.at = asDateTime(pv::field(json, "at"));
    return c;
}

HrTimeEntry HrTimeEntry::fromJson(const Json &json)
{
    HrTimeEntry e;
    e.id = asInt(field(json, "id"));
    e.employeeId = asInt(field(json, "employee_id"));
    e.workDate = asDateTime(field(json, "work_date"));
    e.startAt = asDateTime(field(json, "start_at"));
    e.endAt = asDateTime(field(json, "end_at"));
    e.breakMinutes = asInt(field(json, "break_minutes"));
    e.workedMinutes = asInt(field(json, "worked_minutes"));
    e.plannedMinutes = asInt(field(json, "planned_minutes"));
    e.overtimeMinutes = asInt(field(json, "overtime_minutes"));
    e.status = asTextOrNull(field(json, "status")).value_or(QStringLiteral("open"));
    e.anomalyType = asTextOrNull(field(json, "anomaly_type"));
    e.source = asTextOrNull(field(json, "source"));
    e.onBreak = asBool(field(json, "on_break"));
    e.validatedAt = asDateTime(field(json, "validated_at"));
    e.lockedAt = asDateTime(field(json, "locked_at"));
    e.events = mapList(field(json, "events"), HrClockEvent::fromJson);
    e.corrections = mapList(field(json, "corrections"), HrTimeCorrection::fromJson);
    if (auto employee = asMapOrNull(field(json, "employee")))
        e.employee = HrEmployeeRef::fromJson(*employee);
    return e;
}

HrTimeEntriesPage HrTimeEntriesPage::fromJson(const Json &json)
{
    HrTimeEntriesPage p;
    p.from = asDateTime(field(json, "from"));
    p.to = asDateTime(field(json, "to"));
    p.entries = mapList(field(json, "entries"), HrTimeEntry::fromJson);
    p.totals = HrTimeTotals::fromJson(asMap(field(json, "totals")));
    p.lockedMonths = asStringList(field(json, "locked_months"));
    return p;
}

const HrTimeEntriesPage &HrTimeEntriesPage::empty()
{
    static const HrTimeEntriesPage page;
    return page;
}

HrBulkValidation HrBulkValidation::fromJson(const Json &json)
{
    HrBulkValidation v;
    v.validated = asInt(field(json, "validated"));
    for (const Json &error : asMapList(field(json, "errors")))
        v.errors.append({asInt(field(error, "id")), asText(field(error, "message"))});
    return v;
}

HrTimeReportTotal HrTimeReportTotal::fromJson(const Json &json)
{
    HrTimeReportTotal t;
    t.employee = asText(field(json, "employee"));
    t.workedMinutes = asInt(field(json, "worked_minutes"));
    t.overtimeMinutes = asInt(field(json, "overtime_minutes"));
    t.days = asInt(field(json, "days"));
    return t;
}

HrTimeReport HrTimeReport::fromJson(const Json &json)
{
    HrTimeReport r;
    r.from = asDateTime(field(json, "from"));
    r.to = asDateTime(field(json, "to"));
    r.rows = mapList(field(json, "rows"), HrTimeReportRow::fromJson);
    r.totals = mapList(field(json, "totals"), HrTimeReportTotal::fromJson);
    r.integrity = HrIntegrity::fromJson(asMap(field(json, "integrity")));
    r.generatedAt = asTextOrNull(field(json, "generated_at"));
    return r;
}

HrPresenceRow HrPresenceRow::fromJson(const Json &json)
{
    HrPresenceRow r;
    r.employee = asText(field(json, "employee"));
    r.nationalNumber = asTextOrNull(field(json, "national_number"));
    r.start = asTextOrNull(field(json, "start"));
    r.end = asTextOrNull(field(json, "end"));
    r.workedMinutes = asInt(field(json, "worked_minutes"));
    return r;
}

HrPresenceRegister HrPresenceRegister::fromJson(const Json &json)
{
    HrPresenceRegister r;
    r.date = asDateTime(field(json, "date"));
    r.rows = mapList(field(json, "rows"), HrPresenceRow::fromJson);
    r.generatedAt = asTextOrNull(field(json, "generated_at"));
    return r;
}

} // namespace pv
