#pragma once

#include "core/json.h"
#include "data/models/hr/hr_employee_ref.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

struct HrComplianceItem
{
    bool ok = false;
    QString label;
    std::optional<QString> detail;
    std::optional<QString> action;
    bool warning = false;

    static HrComplianceItem fromJson(const Json &json);
};

// The company's scored HR compliance checklist.
struct HrCompliance
{
    QList<HrComplianceItem> items;
    qint64 score = 0;
    qint64 total = 0;
    std::optional<QDateTime> deadline;
    std::optional<QDateTime> graceUntil;
    qint64 retentionYears = 5;

    static HrCompliance fromJson(const Json &json);
};

// The server's check of the chain of recorded clocking events.
struct HrIntegrity
{
    bool ok = true;
    qint64 events = 0;
    qint64 eventsInPeriod = 0;
    std::optional<qint64> firstBrokenEventId;
    std::optional<QString> fingerprint;
    std::optional<QDateTime> checkedAt;

    static HrIntegrity fromJson(const Json &json);
};

struct HrReminder
{
    qint64 id = 0;
    std::optional<qint64> employeeId;
    std::optional<HrEmployeeRef> employee;
    QString kind = QStringLiteral("custom");
    std::optional<QString> kindLabel;
    QString title;
    std::optional<QString> description;
    std::optional<QDateTime> dueDate;
    qint64 daysLeft = 0;
    bool overdue = false;
    qint64 notifyDaysBefore = 10;
    QString status = QStringLiteral("open");
    QString source = QStringLiteral("manual");

    static HrReminder fromJson(const Json &json);

    bool isDone() const { return status == QStringLiteral("done"); }
    bool isAuto() const { return source == QStringLiteral("auto"); }

    // Body of the reminder create and update requests.
    static Json payload(const QString &title, const std::optional<QString> &description,
                        const QDate &dueDate, qint64 notifyDaysBefore,
                        std::optional<qint64> employeeId, const std::optional<QString> &kind);
};

struct HrRemindersPage
{
    QList<HrReminder> items;
    qint64 due = 0;
    qint64 open = 0;

    static HrRemindersPage fromJson(const Json &json);
};

} // namespace pv
