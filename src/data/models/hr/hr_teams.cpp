#include "data/models/hr/hr_teams.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

HrTeamRef HrTeamRef::fromJson(const Json &json)
{
    HrTeamRef r;
    r.id = asInt(field(json, "id"));
    r.name = asText(field(json, "name"));
    r.color = asTextOrNull(field(json, "color"));
    return r;
}

HrTeam HrTeam::fromJson(const Json &json)
{
    HrTeam t;
    t.id = asInt(field(json, "id"));
    t.name = asText(field(json, "name"));
    t.color = asTextOrNull(field(json, "color"));
    t.storeLocationId = asIntOrNull(field(json, "store_location_id"));
    t.leadEmployeeId = asIntOrNull(field(json, "lead_employee_id"));
    t.members = mapList(field(json, "members"), HrEmployeeRef::fromJson);
    return t;
}

Json HrTeam::payload(const QString &name,
                     const std::optional<QString> &color,
                     std::optional<qint64> storeLocationId,
                     std::optional<qint64> leadEmployeeId,
                     const std::optional<QList<qint64>> &employeeIds)
{
    Json body = Json::object();
    body["name"] = jsonText(name.trimmed());
    if (color && !color->isEmpty())
        body["color"] = jsonText(*color);
    body["store_location_id"] = jsonOrNull(storeLocationId);
    body["lead_employee_id"] = jsonOrNull(leadEmployeeId);
    if (employeeIds) {
        Json ids = Json::array();
        for (qint64 id : *employeeIds)
            ids.push_back(id);
        body["employee_ids"] = ids;
    } else {
        body["employee_ids"] = nullptr;
    }
    return body;
}

HrInvitation HrInvitation::fromJson(const Json &json)
{
    HrInvitation i;
    i.url = asTextOrNull(field(json, "url"));
    i.email = asTextOrNull(field(json, "email"));
    i.expiresAt = asDateTime(field(json, "expires_at"));
    return i;
}

HrUserHit HrUserHit::fromJson(const Json &json)
{
    HrUserHit u;
    u.id = asInt(field(json, "id"));
    u.name = asText(field(json, "name"));
    u.email = asTextOrNull(field(json, "email"));
    u.avatar = asTextOrNull(field(json, "avatar"));
    u.tokenMasked = asTextOrNull(field(json, "token_masked"));
    return u;
}

HrEmployeeBadge HrEmployeeBadge::fromJson(const Json &json, std::optional<qint64> id)
{
    HrEmployeeBadge b;
    b.id = id ? *id : asInt(field(json, "id"));
    b.pinSet = asBool(field(json, "pin_set"));
    b.nfcUid = asTextOrNull(field(json, "nfc_uid"));
    b.timeTrackingExempt = asBool(field(json, "time_tracking_exempt"));
    b.exemptReason = asTextOrNull(field(json, "exempt_reason"));
    b.storeLocationId = asIntOrNull(field(json, "store_location_id"));
    if (auto team = asMapOrNull(field(json, "team")))
        b.team = HrTeamRef::fromJson(*team);
    b.appLinked = asBool(field(json, "app_linked"));
    b.appLinkedAt = asDateTime(field(json, "app_linked_at"));
    b.invitedAt = asDateTime(field(json, "invited_at"));
    if (auto invitation = asMapOrNull(field(json, "pending_invitation")))
        b.pendingInvitation = HrInvitation::fromJson(*invitation);
    return b;
}

Json HrBadgeUpdate::toPayload() const
{
    Json body = Json::object();
    if (pin && !pin->isEmpty())
        body["pin"] = jsonText(*pin);
    if (clearPin)
        body["clear_pin"] = true;
    if (nfcUid)
        body["nfc_uid"] = jsonText(*nfcUid);
    if (timeTrackingExempt)
        body["time_tracking_exempt"] = *timeTrackingExempt;
    if (exemptReason)
        body["exempt_reason"] = jsonText(*exemptReason);
    if (teamId)
        body["team_id"] = *teamId;
    else if (clearTeam)
        body["team_id"] = nullptr;
    if (storeLocationId)
        body["store_location_id"] = *storeLocationId;
    else if (clearLocation)
        body["store_location_id"] = nullptr;
    if (unlinkApp)
        body["unlink_app"] = true;
    return body;
}

} // namespace pv
