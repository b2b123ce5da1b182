#pragma once

#include "core/json.h"
#include "data/models/hr/hr_employee_ref.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

struct HrLeaveType
{
    qint64 id = 0;
    QString code;
    QString label;
    std::optional<QString> color;
    bool paid = true;
    bool deductsBalance = false;
    bool requiresDocument = false;
    qint64 minNoticeDays = 0;
    bool allowHalfDay = true;
    std::optional<qint64> maxConsecutiveDays;
    bool isSystem = false;
    bool isActive = true;
    qint64 sortOrder = 50;

    static HrLeaveType fromJson(const Json &json);

    // Body of a leave type create or update; the system flag is not sent.
    Json toPayload() const;
};

// The leave of one type for one employee and year. Day counts are the
// server's; the device only edits entitled and carried-over days.
struct HrLeaveBalance
{
    std::optional<HrLeaveType> leaveType;
    qint64 year = 0;
    double entitledDays = 0;
    double carriedOverDays = 0;
    double takenDays = 0;
    double pendingDays = 0;
    double remainingDays = 0;
    std::optional<QDateTime> availableFrom;
    std::optional<QDateTime> expiresAt;
    std::optional<QString> note;
    bool canRequest = true;
    std::optional<QString> blockedReason;

    static HrLeaveBalance fromJson(const Json &json);

    // One entry of the body that saves an employee's balances for a year.
    Json toPayload() const;

    // `clearDates` drops both dates whatever dates are given.
    HrLeaveBalance copyWith(double entitledDays, double carriedOverDays,
                            const std::optional<QString> &note,
                            const std::optional<QDateTime> &availableFrom = std::nullopt,
                            const std::optional<QDateTime> &expiresAt = std::nullopt,
                            bool clearDates = false) const;
};

struct HrLeaveRequest
{
    qint64 id = 0;
    qint64 employeeId = 0;
    std::optional<HrLeaveType> leaveType;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<QString> startHalf;
    double days = 0;
    QString status = QStringLiteral("pending");
    std::optional<QString> reason;
    std::optional<QString> attachmentUrl;
    std::optional<QString> decidedByName;
    std::optional<QDateTime> decidedAt;
    std::optional<QString> decisionComment;
    Json conflicts = Json::array();
    std::optional<QDateTime> createdAt;
    std::optional<HrEmployeeRef> employee;

    static HrLeaveRequest fromJson(const Json &json);

    bool isPending() const { return status == QStringLiteral("pending"); }
    bool hasAttachment() const { return attachmentUrl && !attachmentUrl->isEmpty(); }

    // Body of a leave request entered for an employee; without an end day the
    // leave ends on its start day.
    static Json payload(qint64 employeeId, qint64 leaveTypeId, const QDate &startDate,
                        const std::optional<QDate> &endDate = std::nullopt,
                        const std::optional<QString> &startHalf = std::nullopt,
                        const std::optional<QString> &endHalf = std::nullopt,
                        const std::optional<QString> &reason = std::nullopt);
};

struct HrLeaveCalendarEntry
{
    QString firstName;
    std::optional<QString> lastName;
    std::optional<QString> code;
    std::optional<QString> color;
    QString status = QStringLiteral("approved");

    static HrLeaveCalendarEntry fromJson(const Json &json);
};

struct HrLeaveCalendarDay
{
    std::optional<QDateTime> date;
    QList<HrLeaveCalendarEntry> employees;

    static HrLeaveCalendarDay fromJson(const Json &json);
};

} // namespace pv
