#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

enum class WebchatVisitorStatus { anonymous, identified, customer };

// The customer linked to a chat visitor.
struct WebchatVisitorCustomer
{
    qint64 id = 0; // above 0
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phone;

    // None unless a map whose "id" reads as an integer above 0.
    static std::optional<WebchatVisitorCustomer> fromJson(const Json &value);
};

// One page seen by a visitor.
struct WebchatVisitorPage
{
    QString url;
    std::optional<QDateTime> at;

    // A text, or a map with "url"/"path"/"page"; none without an address.
    static std::optional<WebchatVisitorPage> fromJson(const Json &value);
};

// A visitor of the website chat.
struct WebchatVisitor
{
    qint64 id = 0;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> ip;
    std::optional<QDateTime> ipExpiresAt;
    std::optional<QString> countryCode; // two letters, upper case
    std::optional<QString> country;
    std::optional<QString> city;
    std::optional<QString> isp;
    std::optional<QString> asn;
    bool vpn = false;
    bool proxy = false;
    bool hosting = false;
    bool bot = false;
    std::optional<QString> browser;
    std::optional<QString> browserVersion;
    std::optional<QString> device; // lower case
    std::optional<QString> deviceModel;
    std::optional<QString> os;
    std::optional<QString> osVersion;
    std::optional<QString> language;
    std::optional<QString> landingPage;
    std::optional<QString> referrer;
    QList<WebchatVisitorPage> pages;
    std::optional<QDateTime> firstSeenAt;
    std::optional<QDateTime> lastSeenAt;
    std::optional<qint64> visits;
    WebchatVisitorStatus status = WebchatVisitorStatus::anonymous;
    std::optional<bool> identityVerified;
    std::optional<WebchatVisitorCustomer> customer;
    bool blocked = false;

    // The status label of the visitor panel.
    QString statusLabel() const;
    WebchatVisitor copyWith(bool newBlocked) const;

    static WebchatVisitor fromJson(const Json &map);
    // The "visitor" map of the answer when there is one, else the answer.
    static WebchatVisitor fromResponse(const Json &answer);
};

// How the visitor panel shows an address: path and query of an address with
// a host, anything else unchanged (trimmed).
QString webchatPathOf(const QString &address);

} // namespace pv
