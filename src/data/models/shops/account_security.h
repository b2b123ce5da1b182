#pragma once

// The two security records of the account: alerts about sign-ins from a new
// place and sign-ins elsewhere that wait for approval from this device.

#include "core/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace pv {

struct LoginAlert
{
    QString token;
    std::optional<QString> ip;
    std::optional<QString> countryCode;
    std::optional<QString> country;
    std::optional<QString> region;
    std::optional<QString> city;
    std::optional<QString> device;
    std::optional<QString> browser;
    std::optional<QString> os;
    std::optional<QString> reason;
    QString status = QStringLiteral("pending"); // "pending", "confirmed" or "denied"
    std::optional<QDateTime> answeredAt;
    std::optional<QDateTime> createdAt;

    static LoginAlert fromJson(const Json &json);
    Json toJson() const;

    bool isConfirmed() const;
    // The flag of a two-letter country code as two regional-indicator symbols.
    QString flag() const;
    // City, region and country that are not blank, joined with ", ".
    QString place() const;
    // Browser and operating system that are not blank, joined with " · ".
    QString deviceLabel() const;
};

struct TwoFactorChallenge
{
    QString token;
    std::optional<QString> deviceName;
    std::optional<QString> ipAddress;
    std::optional<QString> location;
    std::optional<QString> status;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> expiresAt;

    static TwoFactorChallenge fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
