#pragma once

#include "core/json.h"
#include "data/models/hr/hr_clocking.h"
#include "data/models/hr/hr_compliance.h"
#include "data/models/hr/hr_employee_ref.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace pv {

struct HrTimeTotals
{
    qint64 workedMinutes = 0;
    qint64 plannedMinutes = 0;
    qint64 overtimeMinutes = 0;
    qint64 breakMinutes = 0;
    qint64 anomalies = 0;

    static HrTimeTotals fromJson(const Json &json);
};

// One manual correction of a time entry.
struct HrTimeCorrection
{
    QString field;
    std::optional<QString> oldValue;
    std::optional<QString> newValue;
    std::optional<QString> reason;
    std::optional<QString> byName;
    std::optional<QDateTime> at;

    static HrTimeCorrection fromJson(const Json &json);
};

// One working day of an employee with clockings. Minutes are the server's.
struct HrTimeEntry
{
    qint64 id = 0;
    qint64 employeeId = 0;
    std::optional<QDateTime> workDate;
    std::optional<QDateTime> startAt;
    std::optional<QDateTime> endAt;
    qint64 breakMinutes = 0;
    qint64 workedMinutes = 0;
    qint64 plannedMinutes = 0;
    qint64 overtimeMinutes = 0;
    QString status = QStringLiteral("open");
    std::optional<QString> anomalyType;
    std::optional<QString> source;
    bool onBreak = false;
    std::optional<QDateTime> validatedAt;
    std::optional<QDateTime> lockedAt;
    QList<HrClockEvent> events;
    QList<HrTimeCorrection> corrections;
    std::optional<HrEmployeeRef> employee;

    static HrTimeEntry fromJson(const Json &json);

    bool isLocked() const { return status == QStringLiteral("locked") || lockedAt.has_value(); }
};

// The entries of a date range with their totals and locked months ("2024-05").
struct HrTimeEntriesPage
{
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
    QList<HrTimeEntry> entries;
    HrTimeTotals totals;
    QStringList lockedMonths;

    static HrTimeEntriesPage fromJson(const Json &json);
    // What the HR dashboard shows when its read of the entries fails.
    static const HrTimeEntriesPage &empty();
};

struct HrBulkValidation
{
    qint64 validated = 0;
    // (entry id, message) of each entry that could not be validated.
    QList<std::pair<qint64, QString>> errors;

    static HrBulkValidation fromJson(const Json &json);
};

// The journal reloads its entries after a lock or unlock: nothing is kept.
struct HrMonthLock
{
    static HrMonthLock fromJson(const Json &) { return {}; }
};

// One report line; the screens only count them.
struct HrTimeReportRow
{
    static HrTimeReportRow fromJson(const Json &) { return {}; }
};

struct HrTimeReportTotal
{
    QString employee;
    qint64 workedMinutes = 0;
    qint64 overtimeMinutes = 0;
    qint64 days = 0;

    static HrTimeReportTotal fromJson(const Json &json);
};

struct HrTimeReport
{
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
    QList<HrTimeReportRow> rows;
    QList<HrTimeReportTotal> totals;
    HrIntegrity integrity;
    std::optional<QString> generatedAt;

    static HrTimeReport fromJson(const Json &json);
};

struct HrPresenceRow
{
    QString employee;
    std::optional<QString> nationalNumber;
    std::optional<QString> start;
    std::optional<QString> end;
    qint64 workedMinutes = 0;

    static HrPresenceRow fromJson(const Json &json);
};

struct HrPresenceRegister
{
    std::optional<QDateTime> date;
    QList<HrPresenceRow> rows;
    std::optional<QString> generatedAt;

    static HrPresenceRegister fromJson(const Json &json);
};

} // namespace pv
