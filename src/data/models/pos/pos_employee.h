#pragma once

// Cash-register staff. A PIN reaches the application only in PosEmployeeSaved,
// once, to be shown to the user; no record keeps it and no text form shows it.

#include "core/json.h"
#include "data/models/text_map.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace pv {

struct PosEmployeeUser
{
    qint64 id = 0;
    QString name;
    QString email;

    static PosEmployeeUser fromJson(const Json &json);
};

struct PosEmployee
{
    qint64 id = 0;
    std::optional<qint64> userId;
    QString firstName;
    QString lastName;
    QString role = QStringLiteral("caissier"); // "gerant", "caissier" or "serveur"
    QStringList permissions;
    bool hasPin = false;
    std::optional<QString> photoUrl;
    bool active = true;
    bool posEnabled = true;
    std::optional<QDateTime> lockedUntil;
    std::optional<PosEmployeeUser> user;

    static PosEmployee fromJson(const Json &json);

    QString name() const;
    QString initials() const;
    bool isLocked() const;
};

// The label of a role: the server's label when it sent one, else our own.
QString posRoleLabel(const QString &role, const TextMap &serverLabels = {});

struct PosHrCandidate
{
    qint64 id = 0;
    QString name;
    std::optional<qint64> userId;

    static PosHrCandidate fromJson(const Json &json);
};

struct PosEmployeeCandidates
{
    QList<PosEmployeeUser> users;
    QList<PosHrCandidate> hrEmployees;

    static PosEmployeeCandidates fromJson(const Json &json);
};

using PermissionDefaults = std::vector<std::pair<QString, QStringList>>;

struct PosEmployeeList
{
    QList<PosEmployee> employees;
    TextMap roleLabels;
    TextMap permissionLabels;
    PermissionDefaults defaultPermissions;

    static PosEmployeeList fromJson(const Json &json);

    // The server's default permissions of a role, else the screens' own.
    QStringList defaultPermissionsFor(const QString &role) const;
};

// The answer of a creation or of a new PIN.
struct PosEmployeeSaved
{
    PosEmployee employee;
    std::optional<QString> pin; // in clear, shown once, never stored

    static PosEmployeeSaved fromJson(const Json &json);
    // For logs: never contains the PIN.
    QString toString() const;
};

struct PosEmployeeLog
{
    qint64 id = 0;
    QString employeeName;
    QString action;
    QString actionLabel;
    std::optional<QString> refType;
    std::optional<QString> refId;
    std::optional<double> amount;
    std::optional<QString> deviceName;
    std::optional<QDateTime> performedAt;

    static PosEmployeeLog fromJson(const Json &json);
};

struct PosEmployeeLogPage
{
    QList<PosEmployeeLog> logs;
    qint64 total = 0;
    qint64 page = 1;
    qint64 lastPage = 1;
    TextMap actionLabels;

    static PosEmployeeLogPage fromJson(const Json &json);
};

} // namespace pv
