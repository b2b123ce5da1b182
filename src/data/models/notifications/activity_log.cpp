#include "data/models/notifications/activity_log.h"

#include "core/json/json_helpers.h"

namespace pv {

ActivityLogEntry ActivityLogEntry::fromJson(const Json &json)
{
    ActivityLogEntry e;
    e.id = asText(field(json, "id"));
    e.type = asText(field(json, "type"));
    e.userName = asTextOrNull(field(json, "user_name"));
    e.userEmail = asTextOrNull(field(json, "user_email"));
    e.description = asText(field(json, "description"));
    e.detail = asTextOrNull(field(json, "detail"));
    e.ip = asTextOrNull(field(json, "ip"));
    e.location = asTextOrNull(field(json, "location"));
    e.status = asText(field(json, "status"));
    e.statusLabel = asTextOrNull(field(json, "status_label"));
    e.date = asDateTime(field(json, "date"));
    return e;
}

bool ActivityLogEntry::isFailed() const
{
    return status == QLatin1String("failed");
}

bool ActivityLogEntry::isOk() const
{
    return status == QLatin1String("success") || status == QLatin1String("sent")
           || status == QLatin1String("delivered");
}

ActivityLogStats ActivityLogStats::fromJson(const Json &json)
{
    ActivityLogStats s;
    s.connectionsToday = asInt(field(json, "connections_today"));
    s.emailsToday = asInt(field(json, "emails_today"));
    s.smsToday = asInt(field(json, "sms_today"));
    s.activeUsers = asInt(field(json, "active_users"));
    return s;
}

ActivityLogPage ActivityLogPage::fromJson(const Json &json)
{
    ActivityLogPage p;
    p.entries = mapList(field(json, "data"), &ActivityLogEntry::fromJson);
    p.total = asInt(field(json, "total"));
    p.page = asInt(field(json, "page"), 1);
    p.types = asTextMap(field(json, "types"));
    if (const auto stats = asMapOrNull(field(json, "stats")))
        p.stats = ActivityLogStats::fromJson(*stats);
    return p;
}

} // namespace pv
