#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace pv {

// The short employee reference that planning, leave, time, reminder and team
// records embed.
struct HrEmployeeRef
{
    qint64 id = 0;
    QString firstName;
    std::optional<QString> lastName;
    std::optional<QString> jobTitle;
    std::optional<QString> photoUrl;
    std::optional<double> weeklyHours;
    std::optional<qint64> storeLocationId;
    std::optional<QString> role;

    static HrEmployeeRef fromJson(const Json &json);

    QString fullName() const;
};

// First and last name, leaving out the blank ones, joined by one space.
QString hrFullName(const QString &firstName, const std::optional<QString> &lastName);

} // namespace pv
