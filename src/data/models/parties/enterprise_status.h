#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace pv {

// The art. 30bis check: whether payments to the party must withhold a share.
struct RetainmentDetail
{
    std::optional<QString> status; // "obligation" or "noObligation"
    std::optional<qint64> fiscalPct;
    std::optional<qint64> socialPct;
    std::optional<QDateTime> expiresAt;
    std::optional<QDateTime> checkedAt;

    bool isClear() const { return status == QStringLiteral("noObligation"); }
    bool hasObligation() const { return status == QStringLiteral("obligation"); }

    static RetainmentDetail fromJson(const Json &map);
    static std::optional<RetainmentDetail> fromJsonOrNull(const Json &value);
};

// The party's registration on the Peppol network.
struct PeppolDetail
{
    QString identifier;
    std::optional<QString> smlHost;
    std::optional<QString> smpHost;
    std::optional<QString> serviceGroupUrl;
    QStringList documentTypes;
    std::optional<bool> registered;
    std::optional<QDateTime> checkedAt;

    // None unless a map whose "identifier" is a non-empty text.
    static std::optional<PeppolDetail> fromJsonOrNull(const Json &value);
};

// The verdict of the enterprise-register, VIES and Peppol checks of a party.
struct EnterpriseStatus
{
    QString activityStatus = QStringLiteral("unknown"); // "active", "inactive", "unknown"
    std::optional<QString> registryStatusLabel;
    std::optional<QDateTime> inactiveSince;
    std::optional<bool> viesValid;
    std::optional<QDateTime> viesCheckedAt;
    std::optional<bool> peppolRegistered;
    std::optional<QDateTime> checkedAt;
    bool fresh = false;
    std::optional<QString> officialName;
    std::optional<PeppolDetail> peppol;
    std::optional<RetainmentDetail> retainment;
    bool retainmentApplicable = false;

    bool isActive() const { return activityStatus == QStringLiteral("active"); }
    bool isInactive() const { return activityStatus == QStringLiteral("inactive"); }
    bool isUnknown() const { return activityStatus == QStringLiteral("unknown"); }
    // The party lists queue a new verification of a stale verdict.
    bool stale() const { return isUnknown() || !fresh; }

    static EnterpriseStatus fromJson(const Json &map);
    static std::optional<EnterpriseStatus> fromJsonOrNull(const Json &value);
};

} // namespace pv
