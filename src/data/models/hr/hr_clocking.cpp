#include "data/models/hr/hr_clocking.h"

#include "core/json/json_helpers.h"

#include <QStringList>

namespace pv {

HrDeviceRef HrDeviceRef::fromJson(const Json &json)
{
    return HrDeviceRef{asInt(field(json, "id")), asTextOrNull(field(json, "name"))};
}

HrClockEvent HrClockEvent::fromJson(const Json &json)
{
    HrClockEvent e;
    e.id = asInt(field(json, "id"));
    e.employeeId = asInt(field(json, "employee_id"));
    e.type = asTextOrNull(field(json, "type")).value_or(QStringLiteral("in"));
    e.at = asDateTime(field(json, "at"));
    e.source = asTextOrNull(field(json, "source"));
    if (auto device = asMapOrNull(field(json, "device")))
        e.device = HrDeviceRef::fromJson(*device);
    if (const Json &within = field(json, "within_geofence"); !within.is_null())
        e.withinGeofence = asBool(within);
    if (auto employee = asMapOrNull(field(json, "employee")))
        e.employee = HrEmployeeRef::fromJson(*employee);
    return e;
}

HrLiveCounts HrLiveCounts::fromJson(const Json &json)
{
    HrLiveCounts c;
    c.present = asInt(field(json, "present"));
    c.late = asInt(field(json, "late"));
    c.missingOut = asInt(field(json, "missing_out"));
    c.anomalies = asInt(field(json, "anomalies"));
    c.pendingLeaves = asInt(field(json, "pending_leaves"));
    return c;
}

HrLivePresent HrLivePresent::fromJson(const Json &json)
{
    HrLivePresent p;
    p.employee = HrEmployeeRef::fromJson(asMap(field(json, "employee")));
    p.state = asTextOrNull(field(json, "state")).value_or(QStringLiteral("in"));
    p.since = asDateTime(field(json, "since"));
    p.workedMinutes = asInt(field(json, "worked_minutes"));
    return p;
}

HrLateShift HrLateShift::fromJson(const Json &json)
{
    HrLateShift l;
    l.employee = HrEmployeeRef::fromJson(asMap(field(json, "employee")));
    if (auto shift = asMapOrNull(field(json, "shift")))
        l.shift = HrShift::fromJson(*shift);
    l.minutesLate = asInt(field(json, "minutes_late"));
    return l;
}

HrClockLive HrClockLive::fromJson(const Json &json)
{
    HrClockLive l;
    l.present = mapList(field(json, "present"), HrLivePresent::fromJson);
    l.late = mapList(field(json, "late"), HrLateShift::fromJson);
    l.counts = HrLiveCounts::fromJson(asMap(field(json, "counts")));
    return l;
}

HrDevice HrDevice::fromJson(const Json &json)
{
    HrDevice d;
    d.id = asInt(field(json, "id"));
    d.name = asText(field(json, "name"));
    d.storeLocationId = asIntOrNull(field(json, "store_location_id"));
    if (auto location = asMapOrNull(field(json, "location")))
        d.location = HrLocation::fromJson(*location);
    d.platform = asTextOrNull(field(json, "platform"));
    d.deviceName = asTextOrNull(field(json, "device_name"));
    d.appVersion = asTextOrNull(field(json, "app_version"));
    d.paired = asBool(field(json, "paired"));
    d.pairedAt = asDateTime(field(json, "paired_at"));
    d.lastSeenAt = asDateTime(field(json, "last_seen_at"));
    d.isActive = asBool(field(json, "is_active"), true);
    d.online = asBool(field(json, "online"));
    d.settings = asMap(field(json, "settings"));
    d.pageUrl = asTextOrNull(field(json, "page_url"));
    return d;
}

HrDevicePairing HrDevicePairing::fromJson(const Json &json)
{
    HrDevicePairing p;
    const Json &device = field(json, "device");
    p.device = HrDevice::fromJson(device.is_object() ? device : json);
    const Json &code = field(json, "pairing_code");
    if (code.is_number()) {
        // asInt drops a decimal part; longer codes are kept whole.
        p.pairingCode = QString::number(asInt(code)).rightJustified(6, QLatin1Char('0'));
    } else {
        p.pairingCode = asTextOrNull(code);
    }
    p.pairingExpiresAt = asDateTime(field(json, "pairing_expires_at"));
    p.pageUrl = asTextOrNull(field(json, "page_url"));
    return p;
}

TimeClockEmployee TimeClockEmployee::fromJson(const Json &json)
{
    TimeClockEmployee e;
    e.id = asIntOrNull(field(json, "id"));
    e.firstName = asTextOrNull(field(json, "first_name"));
    e.lastName = asTextOrNull(field(json, "last_name"));
    e.photoUrl = asTextOrNull(field(json, "photo_url"));
    e.jobTitle = asTextOrNull(field(json, "job_title"));
    return e;
}

QString TimeClockEmployee::fullName() const
{
    QStringList parts;
    for (const auto &part : {firstName, lastName}) {
        if (part && !part->isEmpty())
            parts.append(*part);
    }
    return parts.join(QLatin1Char(' '));
}

TimeClockPresent TimeClockPresent::fromJson(const Json &json)
{
    TimeClockPresent p;
    if (auto employee = asMapOrNull(field(json, "employee")))
        p.employee = TimeClockEmployee::fromJson(*employee);
    p.state = asTextOrNull(field(json, "state")).value_or(QStringLiteral("in"));
    p.since = asDateTime(field(json, "since"));
    p.workedMinutes = asInt(field(json, "worked_minutes"));
    return p;
}

} // namespace pv
