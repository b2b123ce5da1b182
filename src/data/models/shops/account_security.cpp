#include "data/models/shops/account_security.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

#include <QStringList>

namespace pv {

namespace {

QString joinNonBlank(std::initializer_list<const std::optional<QString> *> parts,
                     const QString &separator)
{
    QStringList kept;
    for (const auto *part : parts) {
        if (*part && !(*part)->trimmed().isEmpty())
            kept.append(**part);
    }
    return kept.join(separator);
}

} // namespace

LoginAlert LoginAlert::fromJson(const Json &json)
{
    LoginAlert a;
    a.token = asText(field(json, "token"));
    a.ip = asTextOrNull(field(json, "ip"));
    a.countryCode = asTextOrNull(field(json, "country_code"));
    a.country = asTextOrNull(field(json, "country"));
    a.region = asTextOrNull(field(json, "region"));
    a.city = asTextOrNull(field(json, "city"));
    a.device = asTextOrNull(field(json, "device"));
    a.browser = asTextOrNull(field(json, "browser"));
    a.os = asTextOrNull(field(json, "os"));
    a.reason = asTextOrNull(field(json, "reason"));
    a.status = asText(field(json, "status"), QStringLiteral("pending"));
    a.answeredAt = asDateTime(field(json, "answered_at"));
    a.createdAt = asDateTime(field(json, "created_at"));
    return a;
}

Json LoginAlert::toJson() const
{
    Json j = Json::object();
    j["token"] = jsonText(token);
    j["ip"] = jsonOrNull(ip);
    j["country_code"] = jsonOrNull(countryCode);
    j["country"] = jsonOrNull(country);
    j["region"] = jsonOrNull(region);
    j["city"] = jsonOrNull(city);
    j["device"] = jsonOrNull(device);
    j["browser"] = jsonOrNull(browser);
    j["os"] = jsonOrNull(os);
    j["reason"] = jsonOrNull(reason);
    j["status"] = jsonText(status);
    j["answered_at"] = isoOrNull(answeredAt);
    j["created_at"] = isoOrNull(createdAt);
    return j;
}

bool LoginAlert::isConfirmed() const
{
    return status == QLatin1String("confirmed");
}

QString LoginAlert::flag() const
{
    const QString code = countryCode.value_or(QString()).toUpper();
    if (code.size() != 2)
        return {};
    constexpr char32_t shift = 127397; // 'A' + shift is REGIONAL INDICATOR SYMBOL LETTER A
    const char32_t symbols[2] = {char32_t(code.at(0).unicode()) + shift,
                                 char32_t(code.at(1).unicode()) + shift};
    return QString::fromUcs4(symbols, 2);
}

QString LoginAlert::place() const
{
    return joinNonBlank({&city, &region, &country}, QStringLiteral(", "));
}

QString LoginAlert::deviceLabel() const
{
    return joinNonBlank({&browser, &os}, QStringLiteral(" · "));
}

TwoFactorChallenge TwoFactorChallenge::fromJson(const Json &json)
{
    TwoFactorChallenge c;
    c.token = asText(firstOf(json, {"token", "id"}));
    c.deviceName = asTextOrNull(firstOf(json, {"device_name", "device"}));
    c.ipAddress = asTextOrNull(firstOf(json, {"ip_address", "ip"}));
    c.location = asTextOrNull(field(json, "location"));
    c.status = asTextOrNull(field(json, "status"));
    c.createdAt = asDateTime(field(json, "created_at"));
    c.expiresAt = asDateTime(field(json, "expires_at"));
    return c;
}

Json TwoFactorChallenge::toJson() const
{
    Json j = Json::object();
    j["token"] = jsonText(token);
    j["device_name"] = jsonOrNull(deviceName);
    j["ip_address"] = jsonOrNull(ipAddress);
    j["location"] = jsonOrNull(location);
    j["status"] = jsonOrNull(status);
    j["created_at"] = isoOrNull(createdAt);
    j["expires_at"] = isoOrNull(expiresAt);
    return j;
}

} // namespace pv
