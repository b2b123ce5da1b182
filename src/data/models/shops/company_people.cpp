#include "data/models/shops/company_people.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

AccountantContact AccountantContact::fromJson(const Json &json)
{
    AccountantContact c;
    c.userId = asInt(firstOf(json, {"user_id", "id"}));
    c.firstName = asText(field(json, "first_name"));
    c.lastName = asText(field(json, "last_name"));
    c.email = asText(field(json, "email"));
    c.avatarUrl = asTextOrNull(field(json, "avatar_url"));
    c.isAccountantContact = asBool(field(json, "is_accountant_contact"));
    c.isManagement = asBool(field(json, "is_management"));
    return c;
}

Json AccountantContact::toJson() const
{
    Json j = Json::object();
    j["user_id"] = userId;
    j["first_name"] = jsonText(firstName);
    j["last_name"] = jsonText(lastName);
    j["email"] = jsonText(email);
    j["avatar_url"] = jsonOrNull(avatarUrl);
    j["is_accountant_contact"] = isAccountantContact;
    j["is_management"] = isManagement;
    return j;
}

QString AccountantContact::displayName() const
{
    return (firstName + QLatin1Char(' ') + lastName).trimmed();
}

Beneficiary Beneficiary::fromJson(const Json &json)
{
    Beneficiary b;
    b.id = asInt(field(json, "id"));
    b.userId = asIntOrNull(field(json, "user_id"));
    b.firstName = asText(field(json, "first_name"));
    b.lastName = asText(field(json, "last_name"));
    b.email = asText(field(json, "email"));
    b.avatarUrl = asTextOrNull(field(json, "avatar_url"));
    b.percentage = asDouble(field(json, "percentage"));
    b.isFounder = asBool(field(json, "is_founder"));
    return b;
}

Json Beneficiary::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["user_id"] = jsonOrNull(userId);
    j["first_name"] = jsonText(firstName);
    j["last_name"] = jsonText(lastName);
    j["email"] = jsonText(email);
    j["avatar_url"] = jsonOrNull(avatarUrl);
    j["percentage"] = percentage;
    j["is_founder"] = isFounder;
    return j;
}

} // namespace pv
