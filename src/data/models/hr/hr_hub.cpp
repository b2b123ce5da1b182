#include "data/models/hr/hr_hub.h"

#include "core/json/json_helpers.h"

namespace pv {

HrSettings::HrSettings(Json settings)
    : _settings(settings.is_object() ? std::move(settings) : Json::object())
{
}

QString HrSettings::textOf(std::string_view key, const QString &fallback) const
{
    return asTextOrNull(field(_settings, key)).value_or(fallback);
}

qint64 HrSettings::intOf(std::string_view key, qint64 fallback) const
{
    return asIntOrNull(field(_settings, key)).value_or(fallback);
}

bool HrSettings::boolOf(std::string_view key, bool fallback) const
{
    if (!_settings.contains(key))
        return fallback;
    return asBool(field(_settings, key), fallback);
}

QStringList HrSettings::listOf(std::string_view key) const
{
    return asStringList(field(_settings, key));
}

std::optional<QDateTime> HrSettings::leaveAvailableFrom() const
{
    return asDateTime(field(_settings, "leave_available_from"));
}

QList<qint64> HrSettings::leaveWeekDays() const
{
    return asIntList(field(_settings, "leave_week_days"));
}

Json HrSettings::toPayload() const
{
    static constexpr std::string_view knownKeys[] = {
        "rounding_minutes",
        "grace_before_minutes",
        "grace_after_minutes",
        "late_after_minutes",
        "break_auto_minutes",
        "break_auto_after_minutes",
        "auto_close_time",
        "max_shift_minutes",
        "geofence_enabled",
        "geofence_radius_m",
        "geofence_blocking",
        "pin_enabled",
        "photo_required",
        "qr_rotation_seconds",
        "qr_validity_seconds",
        "weekly_hours",
        "overtime_daily_threshold_minutes",
        "legal_leave_days",
        "leave_available_from",
        "leave_week_days",
        "leave_request_min_notice_days",
        "clock_methods",
        "show_present_on_kiosk",
        "notify_shift_reminder_minutes",
        "timezone",
        "default_language",
    };
    Json body = Json::object();
    for (std::string_view key : knownKeys) {
        if (auto it = _settings.find(key); it != _settings.end())
            body[std::string(key)] = *it;
    }
    return body;
}

HrSettingsData HrSettingsData::fromJson(const Json &json)
{
    return HrSettingsData{HrSettings(asMap(field(json, "settings")))};
}

HrStats HrStats::fromJson(const Json &json)
{
    HrStats s;
    s.employees = asInt(field(json, "employees"));
    s.linked = asInt(field(json, "linked"));
    s.payroll = asDouble(field(json, "payroll"));
    s.payslips = asInt(field(json, "payslips"));
    return s;
}

HrHubData HrHubData::fromJson(const Json &json)
{
    HrHubData h;
    h.settings = HrSettings(asMap(field(json, "settings")));
    h.timeClockEnabled = asBool(field(json, "time_clock_enabled"));
    h.codes = mapList(field(json, "codes"), HrPrestationCode::fromJson);
    h.teams = mapList(field(json, "teams"), HrTeam::fromJson);
    h.leaveTypes = mapList(field(json, "leave_types"), HrLeaveType::fromJson);
    h.locations = mapList(field(json, "locations"), HrLocation::fromJson);
    h.devices = mapList(field(json, "devices"), HrDevice::fromJson);
    h.counts = HrLiveCounts::fromJson(asMap(field(json, "counts")));
    if (const Json &badges = field(json, "badges"); badges.is_object()) {
        for (const auto &[key, badge] : badges.items()) {
            const auto employeeId = asIntOrNull(Json(key));
            if (employeeId && badge.is_object())
                h.badges.insert(*employeeId, HrEmployeeBadge::fromJson(badge, *employeeId));
        }
    }
    h.timezone = asTextOrNull(field(json, "timezone"));
    return h;
}

HrIndexData HrIndexData::fromJson(const Json &json)
{
    HrIndexData d;
    d.employees = mapList(field(json, "employees"), HrEmployee::fromJson);
    d.stats = HrStats::fromJson(asMap(field(json, "stats")));
    d.isBelgium = asBool(field(json, "is_belgium"));
    d.hr = HrHubData::fromJson(asMap(field(json, "hr")));
    return d;
}

} // namespace pv
