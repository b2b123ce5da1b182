#include "data/models/pos/pos_employee.h"

#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"

namespace pv {

PosEmployeeUser PosEmployeeUser::fromJson(const Json &json)
{
    PosEmployeeUser u;
    u.id = asInt(field(json, "id"));
    u.name = asText(field(json, "name"));
    u.email = asText(field(json, "email"));
    return u;
}

PosEmployee PosEmployee::fromJson(const Json &json)
{
    PosEmployee e;
    e.id = asInt(firstOf(json, {"id", "employee_id"}));
    e.userId = asIntOrNull(field(json, "user_id"));
    e.firstName = asText(field(json, "first_name"));
    e.lastName = asText(field(json, "last_name"));
    e.role = asText(field(json, "role"), QStringLiteral("caissier"));
    e.permissions = asStringList(field(json, "permissions"));
    e.hasPin = asBool(field(json, "has_pin"));
    e.photoUrl = asTextOrNull(field(json, "photo_url"));
    e.active = asBool(field(json, "active"), true);
    e.posEnabled = asBool(field(json, "pos_enabled"), true);
    e.lockedUntil = asDateTime(field(json, "locked_until"));
    if (const auto user = asMapOrNull(field(json, "user")))
        e.user = PosEmployeeUser::fromJson(*user);
    return e;
}

QString PosEmployee::name() const
{
    return (firstName + QLatin1Char(' ') + lastName).trimmed();
}

QString PosEmployee::initials() const
{
    const QString first = firstName.trimmed();
    const QString last = lastName.trimmed();
    QString initials = first.left(1) + last.left(1);
    return initials.isEmpty() ? QStringLiteral("?") : initials.toUpper();
}

bool PosEmployee::isLocked() const
{
    return lockedUntil && *lockedUntil > Clock::instance().now();
}

QString posRoleLabel(const QString &role, const TextMap &serverLabels)
{
    if (const auto label = textMapValue(serverLabels, role))
        return *label;
    if (role == QLatin1String("gerant"))
        return pv::tr("Gérant");
    if (role == QLatin1String("serveur"))
        return pv::tr("Serveur");
    return pv::tr("Caissier");
}

PosHrCandidate PosHrCandidate::fromJson(const Json &json)
{
    PosHrCandidate c;
    c.id = asInt(field(json, "id"));
    c.name = asText(field(json, "name"));
    c.userId = asIntOrNull(field(json, "user_id"));
    return c;
}

PosEmployeeCandidates PosEmployeeCandidates::fromJson(const Json &json)
{
    PosEmployeeCandidates c;
    c.users = mapList(field(json, "users"), &PosEmployeeUser::fromJson);
    c.hrEmployees = mapList(field(json, "hr_employees"), &PosHrCandidate::fromJson);
    return c;
}

PosEmployeeList PosEmployeeList::fromJson(const Json &json)
{
    PosEmployeeList l;
    l.employees = mapList(field(json, "employees"), &PosEmployee::fromJson);
    l.roleLabels = asTextMap(field(json, "roles"));
    l.permissionLabels = asTextMap(field(json, "permissions"));
    const Json &defaults = field(json, "defaults");
    if (defaults.is_object()) {
        for (auto it = defaults.begin(); it != defaults.end(); ++it)
            l.defaultPermissions.emplace_back(QString::fromStdString(it.key()),
                                              asStringList(it.value()));
    }
    return l;
}

QStringList PosEmployeeList::defaultPermissionsFor(const QString &role) const
{
    for (const auto &[key, permissions] : defaultPermissions) {
        if (key == role)
            return permissions;
    }
    if (role == QLatin1String("gerant"))
        return {QStringLiteral("discounts"), QStringLiteral("void_line"),
                QStringLiteral("void_ticket"), QStringLiteral("refund"),
                QStringLiteral("open_drawer"), QStringLiteral("cash_closing"),
                QStringLiteral("settings"), QStringLiteral("reports")};
    if (role == QLatin1String("serveur"))
        return {QStringLiteral("void_line")};
    return {QStringLiteral("discounts"), QStringLiteral("void_line"),
            QStringLiteral("open_drawer"), QStringLiteral("cash_closing")};
}

PosEmployeeSaved PosEmployeeSaved::fromJson(const Json &json)
{
    PosEmployeeSaved s;
    s.employee = PosEmployee::fromJson(asMap(field(json, "employee")));
    s.pin = asTextOrNull(field(json, "pin"));
    return s;
}

QString PosEmployeeSaved::toString() const
{
    return QStringLiteral("PosEmployeeSaved(%1, pin: %2)")
        .arg(employee.id)
        .arg(pin ? QStringLiteral("<redacted>") : QStringLiteral("null"));
}

PosEmployeeLog PosEmployeeLog::fromJson(const Json &json)
{
    PosEmployeeLog l;
    l.id = asInt(field(json, "id"));
    l.employeeName = asText(field(json, "employee_name"));
    l.action = asText(field(json, "action"));
    l.actionLabel = asText(field(json, "action_label"), l.action);
    l.refType = asTextOrNull(field(json, "ref_type"));
    l.refId = asTextOrNull(field(json, "ref_id"));
    l.amount = asDoubleOrNull(field(json, "amount"));
    l.deviceName = asTextOrNull(field(json, "device_name"));
    l.performedAt = asDateTime(field(json, "performed_at"));
    return l;
}

PosEmployeeLogPage PosEmployeeLogPage::fromJson(const Json &json)
{
    PosEmployeeLogPage p;
    p.logs = mapList(field(json, "logs"), &PosEmployeeLog::fromJson);
    p.total = asInt(field(json, "total"));
    p.page = asInt(field(json, "page"), 1);
    p.lastPage = asInt(field(json, "last_page"), 1);
    p.actionLabels = asTextMap(field(json, "actions"));
    return p;
}

} // namespace pv
