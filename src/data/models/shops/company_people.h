#pragma once

// The people around a company: its accountant's contact persons and its
// beneficial owners.

#include "core/json.h"

#include <QString>
#include <optional>

namespace pv {

struct AccountantContact
{
    qint64 userId = 0;
    QString firstName;
    QString lastName;
    QString email;
    std::optional<QString> avatarUrl;
    bool isAccountantContact = false;
    bool isManagement = false;

    static AccountantContact fromJson(const Json &json);
    Json toJson() const;

    // First and last name, trimmed; no fallback.
    QString displayName() const;
};

struct Beneficiary
{
    qint64 id = 0;
    std::optional<qint64> userId;
    QString firstName;
    QString lastName;
    QString email;
    std::optional<QString> avatarUrl;
    double percentage = 0.0;
    bool isFounder = false;

    static Beneficiary fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
