#pragma once

#include "core/json.h"
#include "data/models/hr/hr_clocking.h"
#include "data/models/hr/hr_employee.h"
#include "data/models/hr/hr_leaves.h"
#include "data/models/hr/hr_prestations.h"
#include "data/models/hr/hr_shifts.h"
#include "data/models/hr/hr_teams.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace pv {

// The company's HR settings map as the server sent it, read with defaults.
class HrSettings
{
public:
    HrSettings() = default;
    explicit HrSettings(Json settings);

    const Json &settings() const { return _settings; }

    QString textOf(std::string_view key, const QString &fallback) const;
    qint64 intOf(std::string_view key, qint64 fallback) const;
    bool boolOf(std::string_view key, bool fallback = false) const;
    QStringList listOf(std::string_view key) const;

    QString defaultLanguage() const { return textOf("default_language", QStringLiteral("fr")); }
    QString timezone() const { return textOf("timezone", QStringLiteral("Europe/Brussels")); }
    qint64 qrValiditySeconds() const { return intOf("qr_validity_seconds", 90); }
    qint64 qrRotationSeconds() const { return intOf("qr_rotation_seconds", 30); }
    QString autoCloseTime() const { return textOf("auto_close_time", QStringLiteral("23:59")); }
    bool photoRequired() const { return boolOf("photo_required", false); }
    bool pinEnabled() const { return boolOf("pin_enabled", true); }
    bool showPresentOnKiosk() const { return boolOf("show_present_on_kiosk", true); }
    bool geofenceEnabled() const { return boolOf("geofence_enabled", false); }
    bool geofenceBlocking() const { return boolOf("geofence_blocking", false); }
    std::optional<QDateTime> leaveAvailableFrom() const;
    QList<qint64> leaveWeekDays() const;
    QStringList clockMethods() const { return listOf("clock_methods"); }

    // Body of the settings save: the known keys the map holds, values as they are.
    Json toPayload() const;

private:
    Json _settings = Json::object();
};

struct HrSettingsData
{
    HrSettings settings;

    static HrSettingsData fromJson(const Json &json);
};

struct HrStats
{
    qint64 employees = 0;
    qint64 linked = 0;
    double payroll = 0;
    qint64 payslips = 0;

    static HrStats fromJson(const Json &json);
};

// The hub data that every HR section shares.
struct HrHubData
{
    HrSettings settings;
    bool timeClockEnabled = false;
    QList<HrPrestationCode> codes;
    QList<HrTeam> teams;
    QList<HrLeaveType> leaveTypes;
    QList<HrLocation> locations;
    QList<HrDevice> devices;
    HrLiveCounts counts;
    QMap<qint64, HrEmployeeBadge> badges;
    std::optional<QString> timezone;

    static HrHubData fromJson(const Json &json);
};

// The answer of the HR index.
struct HrIndexData
{
    QList<HrEmployee> employees;
    HrStats stats;
    bool isBelgium = false;
    HrHubData hr;

    static HrIndexData fromJson(const Json &json);
};

} // namespace pv
