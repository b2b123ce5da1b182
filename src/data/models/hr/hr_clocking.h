#pragma once

#include "core/json.h"
#include "data/models/hr/hr_employee_ref.h"
#include "data/models/hr/hr_shifts.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

struct HrDeviceRef
{
    qint64 id = 0;
    std::optional<QString> name;

    static HrDeviceRef fromJson(const Json &json);
};

// One clocking: "in", "out", "break_start" or "break_end".
struct HrClockEvent
{
    qint64 id = 0;
    qint64 employeeId = 0;
    QString type = QStringLiteral("in");
    std::optional<QDateTime> at;
    std::optional<QString> source;
    std::optional<HrDeviceRef> device;
    std::optional<bool> withinGeofence;
    std::optional<HrEmployeeRef> employee;

    static HrClockEvent fromJson(const Json &json);
};

struct HrLiveCounts
{
    qint64 present = 0;
    qint64 late = 0;
    qint64 missingOut = 0;
    qint64 anomalies = 0;
    qint64 pendingLeaves = 0;

    static HrLiveCounts fromJson(const Json &json);
};

struct HrLivePresent
{
    HrEmployeeRef employee;
    QString state = QStringLiteral("in");
    std::optional<QDateTime> since;
    qint64 workedMinutes = 0;

    static HrLivePresent fromJson(const Json &json);
};

struct HrLateShift
{
    HrEmployeeRef employee;
    std::optional<HrShift> shift;
    qint64 minutesLate = 0;

    static HrLateShift fromJson(const Json &json);
};

// The live board of who is present now.
struct HrClockLive
{
    QList<HrLivePresent> present;
    QList<HrLateShift> late;
    HrLiveCounts counts;

    static HrClockLive fromJson(const Json &json);
};

// A clocking device (kiosk or clocking web page).
struct HrDevice
{
    qint64 id = 0;
    QString name;
    std::optional<qint64> storeLocationId;
    std::optional<HrLocation> location;
    std::optional<QString> platform;
    std::optional<QString> deviceName;
    std::optional<QString> appVersion;
    bool paired = false;
    std::optional<QDateTime> pairedAt;
    std::optional<QDateTime> lastSeenAt;
    bool isActive = true;
    bool online = false;
    Json settings = Json::object();
    std::optional<QString> pageUrl;

    static HrDevice fromJson(const Json &json);
};

// The answer of creating a device, asking a pairing code or issuing a page link.
struct HrDevicePairing
{
    HrDevice device;
    std::optional<QString> pairingCode;
    std::optional<QDateTime> pairingExpiresAt;
    std::optional<QString> pageUrl;

    static HrDevicePairing fromJson(const Json &json);
};

// The screens only need to know that a manual clocking succeeded.
struct HrManualClockResult
{
    static HrManualClockResult fromJson(const Json &) { return {}; }
};

struct TimeClockEmployee
{
    std::optional<qint64> id;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> photoUrl;
    std::optional<QString> jobTitle;

    static TimeClockEmployee fromJson(const Json &json);

    // The names that are present and not empty, untrimmed, joined by one space.
    QString fullName() const;
};

struct TimeClockPresent
{
    std::optional<TimeClockEmployee> employee;
    QString state = QStringLiteral("in");
    std::optional<QDateTime> since;
    qint64 workedMinutes = 0;

    static TimeClockPresent fromJson(const Json &json);

    bool onBreak() const { return state == QStringLiteral("break"); }
};

} // namespace pv
