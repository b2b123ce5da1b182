#include "data/models/hr/hr_employee_ref.h"

#include "core/json/json_helpers.h"

#include <QStringList>

namespace pv {

HrEmployeeRef HrEmployeeRef::fromJson(const Json &json)
{
    HrEmployeeRef r;
    r.id = asInt(field(json, "id"));
    r.firstName = asText(field(json, "first_name"));
    r.lastName = asTextOrNull(field(json, "last_name"));
    r.jobTitle = asTextOrNull(field(json, "job_title"));
    r.photoUrl = asTextOrNull(field(json, "photo_url"));
    r.weeklyHours = asDoubleOrNull(field(json, "weekly_hours"));
    r.storeLocationId = asIntOrNull(field(json, "store_location_id"));
    r.role = asTextOrNull(field(json, "role"));
    return r;
}

QString HrEmployeeRef::fullName() const
{
    return hrFullName(firstName, lastName);
}

QString hrFullName(const QString &firstName, const std::optional<QString> &lastName)
{
    QStringList parts;
    for (const QString &part : {firstName, lastName.value_or(QString())}) {
        if (!part.trimmed().isEmpty())
            parts.append(part);
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace pv
