#include "data/models/webchat/webchat_visitor.h"

#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"

#include <QUrl>

namespace pv {

namespace {

// Visitor texts: none for null, maps, lists, blanks and the word "null".
std::optional<QString> visitorText(const Json &value)
{
    if (value.is_null() || value.is_object() || value.is_array())
        return std::nullopt;
    const QString text = asText(value).trimmed();
    if (text.isEmpty() || text.compare(QStringLiteral("null"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return text;
}

std::optional<QString> countryCodeOf(const Json &value)
{
    const std::optional<QString> text = visitorText(value);
    if (!text)
        return std::nullopt;
    const QString code = text->toUpper();
    if (code.size() != 2)
        return std::nullopt;
    for (const QChar c : code) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return std::nullopt;
    }
    return code;
}

} // namespace

std::optional<WebchatVisitorCustomer> WebchatVisitorCustomer::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const std::optional<qint64> id = asIntOrNull(field(value, "id"));
    if (!id || *id <= 0)
        return std::nullopt;
    WebchatVisitorCustomer c;
    c.id = *id;
    c.name = visitorText(field(value, "name"));
    c.email = visitorText(field(value, "email"));
    c.phone = visitorText(field(value, "phone"));
    return c;
}

std::optional<WebchatVisitorPage> WebchatVisitorPage::fromJson(const Json &value)
{
    WebchatVisitorPage page;
    if (value.is_string()) {
        page.url = asText(value).trimmed();
    } else if (value.is_object()) {
        page.url = asText(firstOf(value, {"url", "path", "page"})).trimmed();
        page.at = asDateTime(firstOf(value, {"at", "seen_at", "created_at"}));
    } else {
        return std::nullopt;
    }
    if (page.url.isEmpty())
        return std::nullopt;
    return page;
}

QString WebchatVisitor::statusLabel() const
{
    switch (status) {
    case WebchatVisitorStatus::customer:
        return pv::tr("Client Pelvaro");
    case WebchatVisitorStatus::identified:
        return identityVerified == true
            ? pv::tr("Contact identifié") + QStringLiteral(" · ") + pv::tr("Vérifié par code")
            : pv::tr("Contact identifié");
    case WebchatVisitorStatus::anonymous:
        break;
    }
    return pv::tr("Visiteur anonyme");
}

WebchatVisitor WebchatVisitor::copyWith(bool newBlocked) const
{
    WebchatVisitor copy = *this;
    copy.blocked = newBlocked;
    return copy;
}

WebchatVisitor WebchatVisitor::fromJson(const Json &map)
{
    WebchatVisitor v;
    v.id = asIntOrNull(field(map, "id")).value_or(0);
    v.name = visitorText(field(map, "name"));
    v.email = visitorText(field(map, "email"));
    v.phone = visitorText(field(map, "phone"));
    v.ip = visitorText(field(map, "ip"));
    v.ipExpiresAt = asDateTime(field(map, "ip_expires_at"));
    v.countryCode = countryCodeOf(field(map, "country_code"));
    v.country = visitorText(field(map, "country"));
    v.city = visitorText(field(map, "city"));
    v.isp = visitorText(field(map, "isp"));
    v.asn = visitorText(field(map, "asn"));
    v.vpn = asBool(field(map, "vpn"));
    v.proxy = asBool(field(map, "proxy"));
    v.hosting = asBool(field(map, "hosting"));
    v.bot = asBool(field(map, "bot"));
    v.browser = visitorText(field(map, "browser"));
    v.browserVersion = visitorText(field(map, "browser_version"));
    if (const auto device = visitorText(field(map, "device")))
        v.device = device->toLower();
    v.deviceModel = visitorText(field(map, "device_model"));
    v.os = visitorText(field(map, "os"));
    v.osVersion = visitorText(field(map, "os_version"));
    v.language = visitorText(field(map, "language"));
    v.landingPage = visitorText(field(map, "landing_page"));
    v.referrer = visitorText(field(map, "referrer"));
    const Json &pages = field(map, "pages");
    if (pages.is_array()) {
        for (const Json &item : pages) {
            if (auto page = WebchatVisitorPage::fromJson(item))
                v.pages.append(*page);
        }
    }
    v.firstSeenAt = asDateTime(field(map, "first_seen_at"));
    v.lastSeenAt = asDateTime(field(map, "last_seen_at"));
    v.visits = asIntOrNull(field(map, "visits"));
    const Json &verified = field(map, "identity_verified");
    if (!verified.is_null())
        v.identityVerified = asBool(verified);
    v.customer = WebchatVisitorCustomer::fromJson(field(map, "customer"));
    v.blocked = asBool(field(map, "blocked"));

    const QString status = asText(field(map, "status")).trimmed().toLower();
    if (status == QStringLiteral("customer") || status == QStringLiteral("client"))
        v.status = WebchatVisitorStatus::customer;
    else if (status == QStringLiteral("identified") || status == QStringLiteral("contact"))
        v.status = WebchatVisitorStatus::identified;
    else if (status == QStringLiteral("anonymous"))
        v.status = WebchatVisitorStatus::anonymous;
    else
        v.status = v.customer ? WebchatVisitorStatus::identified : WebchatVisitorStatus::anonymous;
    return v;
}

WebchatVisitor WebchatVisitor::fromResponse(const Json &answer)
{
    const Json &visitor = field(answer, "visitor");
    return fromJson(visitor.is_object() ? visitor : answer);
}

QString webchatPathOf(const QString &address)
{
    const QString trimmed = address.trimmed();
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.authority().isEmpty())
        return trimmed;
    QString path = url.path(QUrl::FullyEncoded);
    if (path.isEmpty())
        path = QStringLiteral("/");
    if (url.hasQuery())
        path += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    return path;
}

} // namespace pv
