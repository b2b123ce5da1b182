#pragma once

#include "core/json.h"
#include "data/models/hr/hr_employee_ref.h"
#include "data/models/hr/hr_pay.h"
#include "data/models/hr/hr_teams.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace pv {

// The application user linked to an employee.
struct HrEmployeeUser
{
    qint64 id = 0;
    QString name;
    std::optional<QString> email;
    std::optional<QString> avatar;

    static HrEmployeeUser fromJson(const Json &json);
};

// One employee file of the current company.
struct HrEmployee
{
    std::optional<QDateTime> contractStart;
    std::optional<QDateTime> contractEnd;
    std::optional<QDateTime> trialEnd;
    std::optional<QString> contractReference;
    std::optional<bool> pfiUnemploymentCompensation;
    std::optional<qint64> pfiPercentage;
    std::optional<double> pfiAllowanceGross;
    std::optional<double> pfiAllowanceNet;
    std::optional<HrPfiComputed> pfi;
    std::optional<QString> photoUrl;
    bool pinSet = false;
    std::optional<QString> nfcUid;
    bool timeTrackingExempt = false;
    std::optional<QString> exemptReason;
    std::optional<qint64> storeLocationId;
    std::optional<QDateTime> invitedAt;
    std::optional<QDateTime> appLinkedAt;
    std::optional<HrEmployeeBadge> badge;
    qint64 id = 0;
    QString firstName;
    std::optional<QString> lastName;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> jobTitle;
    std::optional<QString> contractType;
    std::optional<double> hourlyRate;
    std::optional<double> monthlySalary;
    std::optional<double> weeklyHours;
    std::optional<QString> nationalNumber;
    std::optional<QString> iban;
    std::optional<QString> paritaryCommittee;
    std::optional<QString> category;
    std::optional<qint64> experienceYears;
    std::optional<QDateTime> hiredAt;
    std::optional<QString> address;
    std::optional<QString> postcode;
    std::optional<QString> city;
    std::optional<QString> workLocation;
    std::optional<QString> registeredOffice;
    std::optional<QString> regionalProgram;
    std::optional<double> mealVoucherValue;
    std::optional<double> mealVoucherEmployeePart;
    bool isActive = true;
    std::optional<qint64> userId;
    std::optional<HrEmployeeUser> user;
    bool cardLocked = false;
    bool hasCard = false;
    bool hasCardBack = false;

    static HrEmployee fromJson(const Json &json);

    // Body of the employee create and update requests: all 33 keys, nulls kept.
    Json toPayload() const;
    Json toJson() const { return toPayload(); }

    QString fullName() const { return hrFullName(firstName, lastName); }
    bool isMonthly() const { return contractType == QStringLiteral("monthly"); }
    bool isHourly() const { return contractType == QStringLiteral("hourly"); }
    bool isPfi() const { return contractType == QStringLiteral("pfi"); }
};

} // namespace pv
