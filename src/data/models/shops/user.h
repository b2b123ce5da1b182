#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/shops/shop.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pv {

// The signed-in user. `token` is a credential: no text form of this record
// exists, so it cannot reach a log by accident.
struct User
{
    qint64 id = 0;
    QString firstName;
    QString lastName;
    QString email;
    std::optional<QString> phone;
    std::optional<QString> username;
    std::optional<qint64> countryId;
    std::optional<qint64> languageId;
    std::optional<qint64> timezoneId;
    std::optional<qint64> defaultShopId;
    std::optional<qint64> roleId;
    std::optional<QString> profilePhotoUrl;
    std::optional<QString> appleId;
    bool hasKnownPassword = true;
    bool simplifiedMode = false;
    bool isAdmin = false;
    bool twoFactorSecurity = false;
    std::optional<QString> twoFactorMethod;
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> postcode;
    std::optional<QString> token;
    std::optional<QDateTime> emailVerifiedAt;
    std::optional<QDateTime> createdAt;
    QList<Shop> shops;
    RawJson raw;

    // `shops`, when given, replaces the map's own "shops".
    static User fromJson(const Json &json, std::optional<QList<Shop>> shops = std::nullopt);
    Json toJson() const;

    // First and last name, or the e-mail when both are blank.
    QString displayName() const;
};

// The profile bundle read after sign-in.
struct UserProfile
{
    User user;
    QList<Shop> shops;
    bool profileIncomplete = false;
    QStringList missing;
    std::optional<QString> nextRoute;
    RawJson raw;

    static UserProfile fromJson(const Json &json);
    Json toJson() const;
};

// The answer of a sign-in, a registration or an activation. Carries the new
// bearer token: never give it a text form.
struct AuthResult
{
    bool success = false;
    std::optional<QString> token;
    std::optional<User> user;
    QString message;
    bool twoFactorRequired = false;

    static AuthResult fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
