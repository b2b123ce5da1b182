#include "data/models/hr/hr_leaves.h"

#include "data/models/hr/hr_blank.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"
#include "data/models/server_color_defaults.h"

namespace pv {

HrLeaveType HrLeaveType::fromJson(const Json &json)
{
    HrLeaveType t;
    t.id = asInt(field(json, "id"));
    t.code = asText(field(json, "code"));
    t.label = asText(field(json, "label"));
    t.color = asTextOrNull(field(json, "color"));
    t.paid = asBool(field(json, "paid"), true);
    t.deductsBalance = asBool(field(json, "deducts_balance"));
    t.requiresDocument = asBool(field(json, "requires_document"));
    t.minNoticeDays = asInt(field(json, "min_notice_days"));
    t.allowHalfDay = asBool(field(json, "allow_half_day"), true);
    t.maxConsecutiveDays = asIntOrNull(field(json, "max_consecutive_days"));
    t.isSystem = asBool(field(json, "is_system"));
    t.isActive = asBool(field(json, "is_active"), true);
    t.sortOrder = asInt(field(json, "sort_order"), 50);
    return t;
}

Json HrLeaveType::toPayload() const
{
    Json p = Json::object();
    p["code"] = jsonText(code.trimmed().toUpper());
    p["label"] = jsonText(label.trimmed());
    p["color"] = jsonText(color.value_or(QString::fromLatin1(kServerLeaveColor)));
    p["paid"] = paid;
    p["deducts_balance"] = deductsBalance;
    p["requires_document"] = requiresDocument;
    p["min_notice_days"] = minNoticeDays;
    p["allow_half_day"] = allowHalfDay;
    p["max_consecutive_days"] = jsonOrNull(maxConsecutiveDays);
    p["is_active"] = isActive;
    p["sort_order"] = sortOrder;
    return p;
}

HrLeaveBalance HrLeaveBalance::fromJson(const Json &json)
{
    HrLeaveBalance b;
    if (auto type = asMapOrNull(field(json, "leave_type")))
        b.leaveType = HrLeaveType::fromJson(*type);
    b.year = asInt(field(json, "year"));
    b.entitledDays = asDouble(field(json, "entitled_days"));
    b.carriedOverDays = asDouble(field(json, "carried_over_days"));
    b.takenDays = asDouble(field(json, "taken_days"));
    b.pendingDays = asDouble(field(json, "pending_days"));
    b.remainingDays = asDouble(field(json, "remaining_days"));
    b.availableFrom = asDateTime(field(json, "available_from"));
    b.expiresAt = asDateTime(field(json, "expires_at"));
    b.note = asTextOrNull(field(json, "note"));
    b.canRequest = asBool(field(json, "can_request"), true);
    b.blockedReason = asTextOrNull(field(json, "blocked_reason"));
    return b;
}

Json HrLeaveBalance::toPayload() const
{
    Json p = Json::object();
    p["leave_type_id"] = leaveType ? Json(leaveType->id) : Json(nullptr);
    p["entitled_days"] = entitledDays;
    p["carried_over_days"] = carriedOverDays;
    p["available_from"] = apiDateOrNull(availableFrom);
    p["expires_at"] = apiDateOrNull(expiresAt);
    p["note"] = jsonOrNull(hrBlank(note));
    return p;
}

HrLeaveBalance HrLeaveBalance::copyWith(double newEntitledDays, double newCarriedOverDays,
                                        const std::optional<QString> &newNote,
                                        const std::optional<QDateTime> &newAvailableFrom,
                                        const std::optional<QDateTime> &newExpiresAt,
                                        bool clearDates) const
{
    HrLeaveBalance copy = *this;
    copy.entitledDays = newEntitledDays;
    copy.carriedOverDays = newCarriedOverDays;
    copy.note = newNote;
    if (clearDates) {
        copy.availableFrom.reset();
        copy.expiresAt.reset();
    } else {
        if (newAvailableFrom)
            copy.availableFrom = newAvailableFrom;
        if (newExpiresAt)
            copy.expiresAt = newExpiresAt;
    }
    return copy;
}

HrLeaveRequest HrLeaveRequest::fromJson(const Json &json)
{
    HrLeaveRequest r;
    r.id = asInt(field(json, "id"));
    r.employeeId = asInt(field(json, "employee_id"));
    if (auto type = asMapOrNull(field(json, "leave_type")))
        r.leaveType = HrLeaveType::fromJson(*type);
    r.startDate = asDateTime(field(json, "start_date"));
    r.endDate = asDateTime(field(json, "end_date"));
    r.startHalf = asTextOrNull(field(json, "start_half"));
    r.days = asDouble(field(json, "days"));
    r.status = asTextOrNull(field(json, "status")).value_or(QStringLiteral("pending"));
    r.reason = asTextOrNull(field(json, "reason"));
    r.attachmentUrl = asTextOrNull(field(json, "attachment_url"));
    r.decidedByName = asTextOrNull(field(json, "decided_by_name"));
    r.decidedAt = asDateTime(field(json, "decided_at"));
    r.decisionComment = asTextOrNull(field(json, "decision_comment"));
    if (const Json &conflicts = field(json, "conflicts"); conflicts.is_array())
        r.conflicts = conflicts;
    r.createdAt = asDateTime(field(json, "created_at"));
    if (auto employee = asMapOrNull(field(json, "employee")))
        r.employee = HrEmployeeRef::fromJson(*employee);
    return r;
}

Json HrLeaveRequest::payload(qint64 employeeId, qint64 leaveTypeId, const QDate &startDate,
                             const std::optional<QDate> &endDate,
                             const std::optional<QString> &startHalf,
                             const std::optional<QString> &endHalf,
                             const std::optional<QString> &reason)
{
    Json p = Json::object();
    p["employee_id"] = employeeId;
    p["leave_type_id"] = leaveTypeId;
    p["start_date"] = jsonText(apiDate(startDate));
    p["end_date"] = jsonText(apiDate(endDate.value_or(startDate)));
    p["start_half"] = jsonOrNull(hrBlank(startHalf));
    p["end_half"] = jsonOrNull(hrBlank(endHalf));
    p["reason"] = jsonOrNull(hrBlank(reason));
    return p;
}

HrLeaveCalendarEntry HrLeaveCalendarEntry::fromJson(const Json &json)
{
    HrLeaveCalendarEntry e;
    e.firstName = asText(field(json, "first_name"));
    e.lastName = asTextOrNull(field(json, "last_name"));
    e.code = asTextOrNull(field(json, "code"));
    e.color = asTextOrNull(field(json, "color"));
    e.status = asTextOrNull(field(json, "status")).value_or(QStringLiteral("approved"));
    return e;
}

HrLeaveCalendarDay HrLeaveCalendarDay::fromJson(const Json &json)
{
    HrLeaveCalendarDay d;
    d.date = asDateTime(field(json, "date"));
    d.employees = mapList(field(json, "employees"), HrLeaveCalendarEntry::fromJson);
    return d;
}

} // namespace pv
