#include "data/models/hr/hr_shifts.h"

#include "data/models/hr/hr_blank.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

HrLocation HrLocation::fromJson(const Json &json)
{
    return HrLocation{asInt(field(json, "id")), asText(field(json, "name"))};
}

HrShift HrShift::fromJson(const Json &json)
{
    HrShift s;
    s.id = asInt(field(json, "id"));
    s.employeeId = asIntOrNull(field(json, "employee_id"));
    s.date = asDateTime(field(json, "date"));
    s.startTime = asText(field(json, "start_time"));
    s.endTime = asText(field(json, "end_time"));
    s.breakMinutes = asInt(field(json, "break_minutes"));
    s.plannedMinutes = asInt(field(json, "planned_minutes"));
    s.position = asTextOrNull(field(json, "position"));
    s.color = asTextOrNull(field(json, "color"));
    s.code = asTextOrNull(field(json, "code"));
    s.codeId = asIntOrNull(field(json, "code_id"));
    if (auto location = asMapOrNull(field(json, "location")))
        s.location = HrLocation::fromJson(*location);
    if (auto team = asMapOrNull(field(json, "team")))
        s.team = HrTeamRef::fromJson(*team);
    s.note = asTextOrNull(field(json, "note"));
    s.status = asTextOrNull(field(json, "status")).value_or(QStringLiteral("draft"));
    if (auto employee = asMapOrNull(field(json, "employee")))
        s.employee = HrEmployeeRef::fromJson(*employee);
    return s;
}

Json HrShift::payload(const QDate &date, const QString &startTime, const QString &endTime,
                      std::optional<qint64> employeeId, std::optional<qint64> teamId,
                      std::optional<qint64> storeLocationId, qint64 breakMinutes,
                      const std::optional<QString> &position, std::optional<qint64> codeId,
                      const std::optional<QString> &color, const std::optional<QString> &note)
{
    Json p = Json::object();
    p["date"] = jsonText(apiDate(date));
    p["start_time"] = jsonText(startTime);
    p["end_time"] = jsonText(endTime);
    p["employee_id"] = jsonOrNull(employeeId);
    p["team_id"] = jsonOrNull(teamId);
    p["store_location_id"] = jsonOrNull(storeLocationId);
    p["break_minutes"] = breakMinutes;
    p["position"] = jsonOrNull(hrBlank(position));
    p["code_id"] = jsonOrNull(codeId);
    p["color"] = jsonOrNull(hrBlank(color));
    p["note"] = jsonOrNull(hrBlank(note));
    return p;
}

HrShiftTotals HrShiftTotals::fromJson(const Json &json)
{
    HrShiftTotals t;
    t.employeeId = asInt(field(json, "employee_id"));
    t.plannedMinutes = asInt(field(json, "planned_minutes"));
    t.contractMinutes = asInt(field(json, "contract_minutes"));
    t.deltaMinutes = asIntOrNull(field(json, "delta_minutes"));
    return t;
}

HrShiftsPage HrShiftsPage::fromJson(const Json &json)
{
    HrShiftsPage p;
    p.shifts = mapList(field(json, "shifts"), HrShift::fromJson);
    p.employees = mapList(field(json, "employees"), HrEmployeeRef::fromJson);
    p.totalsByEmployee = mapList(field(json, "totals_by_employee"), HrShiftTotals::fromJson);
    return p;
}

HrShiftTemplate HrShiftTemplate::fromJson(const Json &json)
{
    HrShiftTemplate t;
    t.id = asInt(field(json, "id"));
    t.name = asText(field(json, "name"));
    t.shiftsCount = asInt(field(json, "shifts_count"));
    t.createdAt = asDateTime(field(json, "created_at"));
    return t;
}

} // namespace pv
