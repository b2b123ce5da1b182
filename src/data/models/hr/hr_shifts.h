#pragma once

#include "core/json.h"
#include "data/models/hr/hr_employee_ref.h"
#include "data/models/hr/hr_teams.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

// A work location (store or site) of the company.
struct HrLocation
{
    qint64 id = 0;
    QString name;

    static HrLocation fromJson(const Json &json);
};

// One planned shift. Times of day stay "HH:MM" texts as the server sends them.
struct HrShift
{
    qint64 id = 0;
    std::optional<qint64> employeeId;
    std::optional<QDateTime> date;
    QString startTime;
    QString endTime;
    qint64 breakMinutes = 0;
    qint64 plannedMinutes = 0;
    std::optional<QString> position;
    std::optional<QString> color;
    std::optional<QString> code;
    std::optional<qint64> codeId;
    std::optional<HrLocation> location;
    std::optional<HrTeamRef> team;
    std::optional<QString> note;
    QString status = QStringLiteral("draft");
    std::optional<HrEmployeeRef> employee;

    static HrShift fromJson(const Json &json);

    bool isPublished() const { return status == QStringLiteral("published"); }

    // Body of a shift create or update, from the shift form's values.
    static Json payload(const QDate &date, const QString &startTime, const QString &endTime,
                        std::optional<qint64> employeeId, std::optional<qint64> teamId,
                        std::optional<qint64> storeLocationId, qint64 breakMinutes,
                        const std::optional<QString> &position, std::optional<qint64> codeId,
                        const std::optional<QString> &color, const std::optional<QString> &note);
};

struct HrShiftTotals
{
    qint64 employeeId = 0;
    qint64 plannedMinutes = 0;
    qint64 contractMinutes = 0;
    std::optional<qint64> deltaMinutes;

    static HrShiftTotals fromJson(const Json &json);
};

// The planning of a date range.
struct HrShiftsPage
{
    QList<HrShift> shifts;
    QList<HrEmployeeRef> employees;
    QList<HrShiftTotals> totalsByEmployee;

    static HrShiftsPage fromJson(const Json &json);
};

// A saved planning week.
struct HrShiftTemplate
{
    qint64 id = 0;
    QString name;
    qint64 shiftsCount = 0;
    std::optional<QDateTime> createdAt;

    static HrShiftTemplate fromJson(const Json &json);
};

} // namespace pv
