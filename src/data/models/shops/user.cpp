#include "data/models/shops/user.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

User User::fromJson(const Json &json, std::optional<QList<Shop>> shops)
{
    User u;
    u.id = asInt(field(json, "id"));
    u.firstName = asText(field(json, "first_name"));
    u.lastName = asText(field(json, "last_name"));
    u.email = asText(field(json, "email"));
    u.phone = asTextOrNull(field(json, "phone"));
    u.username = asTextOrNull(field(json, "username"));
    u.countryId = asIntOrNull(field(json, "country_id"));
    u.languageId = asIntOrNull(field(json, "language_id"));
    u.timezoneId = asIntOrNull(field(json, "timezone_id"));
    u.defaultShopId = asIntOrNull(field(json, "default_shop_id"));
    u.roleId = asIntOrNull(field(json, "role_id"));
    u.profilePhotoUrl = asTextOrNull(firstOf(json, {"profile_photo_url", "avatar_url"}));
    u.appleId = asTextOrNull(field(json, "apple_id"));
    u.hasKnownPassword = asBool(field(json, "has_known_password"), true);
    u.simplifiedMode = asBool(field(json, "simplified_mode"));
    u.isAdmin = asBool(field(json, "is_admin"));
    u.twoFactorSecurity = asBool(field(json, "two_factor_security"));
    u.twoFactorMethod = asTextOrNull(field(json, "two_factor_method"));
    u.address = asTextOrNull(field(json, "address"));
    u.city = asTextOrNull(field(json, "city"));
    u.postcode = asTextOrNull(field(json, "postcode"));
    u.token = asTextOrNull(field(json, "token"));
    u.emailVerifiedAt = asDateTime(field(json, "email_verified_at"));
    u.createdAt = asDateTime(field(json, "created_at"));
    u.shops = shops ? *shops : mapList(field(json, "shops"), &Shop::fromJson);
    u.raw = rawMap(json);
    return u;
}

Json User::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["first_name"] = jsonText(firstName);
    j["last_name"] = jsonText(lastName);
    j["email"] = jsonText(email);
    j["phone"] = jsonOrNull(phone);
    j["username"] = jsonOrNull(username);
    j["country_id"] = jsonOrNull(countryId);
    j["language_id"] = jsonOrNull(languageId);
    j["timezone_id"] = jsonOrNull(timezoneId);
    j["default_shop_id"] = jsonOrNull(defaultShopId);
    j["role_id"] = jsonOrNull(roleId);
    j["profile_photo_url"] = jsonOrNull(profilePhotoUrl);
    j["apple_id"] = jsonOrNull(appleId);
    j["has_known_password"] = hasKnownPassword;
    j["simplified_mode"] = simplifiedMode;
    j["is_admin"] = isAdmin;
    j["two_factor_security"] = twoFactorSecurity;
    j["two_factor_method"] = jsonOrNull(twoFactorMethod);
    j["address"] = jsonOrNull(address);
    j["city"] = jsonOrNull(city);
    j["postcode"] = jsonOrNull(postcode);
    j["token"] = jsonOrNull(token);
    j["email_verified_at"] = isoOrNull(emailVerifiedAt);
    j["created_at"] = isoOrNull(createdAt);
    j["shops"] = jsonList(shops);
    return j;
}

QString User::displayName() const
{
    const QString name = (firstName + QLatin1Char(' ') + lastName).trimmed();
    return name.isEmpty() ? email : name;
}

UserProfile UserProfile::fromJson(const Json &json)
{
    UserProfile p;
    p.shops = mapList(field(json, "shops"), &Shop::fromJson);
    p.user = User::fromJson(asMap(field(json, "user")), p.shops);
    p.profileIncomplete = asBool(field(json, "profile_incomplete"));
    p.missing = asStringList(field(json, "missing"));
    p.nextRoute = asTextOrNull(field(json, "next_route"));
    p.raw = rawMap(json);
    return p;
}

Json UserProfile::toJson() const
{
    Json j = Json::object();
    j["user"] = user.toJson();
    j["shops"] = jsonList(shops);
    j["profile_incomplete"] = profileIncomplete;
    j["missing"] = jsonStringList(missing);
    j["next_route"] = jsonOrNull(nextRoute);
    return j;
}

AuthResult AuthResult::fromJson(const Json &json)
{
    AuthResult a;
    a.token = asTextOrNull(field(json, "token"));
    a.success = asBool(field(json, "success"), a.token.has_value());
    if (const auto user = asMapOrNull(field(json, "user")))
        a.user = User::fromJson(*user);
    a.message = asText(field(json, "message"));
    a.twoFactorRequired = asBool(firstOf(json, {"two_factor_required", "requires_two_factor"}));
    return a;
}

Json AuthResult::toJson() const
{
    Json j = Json::object();
    j["success"] = success;
    j["token"] = jsonOrNull(token);
    j["user"] = user ? user->toJson() : Json();
    j["message"] = jsonText(message);
    j["two_factor_required"] = twoFactorRequired;
    return j;
}

} // namespace pv
