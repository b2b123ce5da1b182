#pragma once

#include <QString>
#include <QUrl>

namespace pv {

// Where following a notification's link leads.
struct NotificationTarget
{
    enum class Kind { none, inside, outside };
    Kind kind = Kind::none;
    QString path; // inside: the application path to move to
    QUrl url;     // outside: the http(s) address for the browser
};

// Reads a notification's link against the product's web domain: no host, or
// the domain itself or one of its subdomains, stays inside (its path, or
// "/dashboard"); another host goes to the browser, only over http or https.
// Anything else (empty, unparsable, other schemes) leads nowhere.
NotificationTarget notificationTarget(const QString &actionUrl, const QString &webDomain);

} // namespace pv
