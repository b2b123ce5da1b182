#pragma once

#include "core/json.h"
#include "data/models/hr/hr_employee_ref.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

struct HrTeamRef
{
    qint64 id = 0;
    QString name;
    std::optional<QString> color;

    static HrTeamRef fromJson(const Json &json);
};

struct HrTeam
{
    qint64 id = 0;
    QString name;
    std::optional<QString> color;
    std::optional<qint64> storeLocationId;
    std::optional<qint64> leadEmployeeId;
    QList<HrEmployeeRef> members;

    static HrTeam fromJson(const Json &json);

    // Body of the team create and update requests.
    static Json payload(const QString &name,
                        const std::optional<QString> &color = std::nullopt,
                        std::optional<qint64> storeLocationId = std::nullopt,
                        std::optional<qint64> leadEmployeeId = std::nullopt,
                        const std::optional<QList<qint64>> &employeeIds = std::nullopt);
};

// An invitation to the companion application.
struct HrInvitation
{
    std::optional<QString> url;
    std::optional<QString> email;
    std::optional<QDateTime> expiresAt;

    static HrInvitation fromJson(const Json &json);
};

// An existing user found when an employee is linked to an account.
struct HrUserHit
{
    qint64 id = 0;
    QString name;
    std::optional<QString> email;
    std::optional<QString> avatar;
    std::optional<QString> tokenMasked;

    static HrUserHit fromJson(const Json &json);
};

// The clocking state of one employee.
struct HrEmployeeBadge
{
    qint64 id = 0;
    bool pinSet = false;
    std::optional<QString> nfcUid;
    bool timeTrackingExempt = false;
    std::optional<QString> exemptReason;
    std::optional<qint64> storeLocationId;
    std::optional<HrTeamRef> team;
    bool appLinked = false;
    std::optional<QDateTime> appLinkedAt;
    std::optional<QDateTime> invitedAt;
    std::optional<HrInvitation> pendingInvitation;

    // `id`, when given, is the employee the badge is listed under and wins
    // over the map's own "id".
    static HrEmployeeBadge fromJson(const Json &json, std::optional<qint64> id = std::nullopt);
};

// A change to a badge, built by the badge screens. The PIN is a secret: this
// record has no text form.
struct HrBadgeUpdate
{
    std::optional<QString> pin;
    bool clearPin = false;
    std::optional<QString> nfcUid;
    std::optional<bool> timeTrackingExempt;
    std::optional<QString> exemptReason;
    std::optional<qint64> teamId;
    bool clearTeam = false;
    std::optional<qint64> storeLocationId;
    bool clearLocation = false;
    bool unlinkApp = false;

    // Only the keys of the changes; an empty map when nothing changes.
    Json toPayload() const;
};

} // namespace pv
