#pragma once

#include <QString>
#include <optional>

namespace pv {

struct AppNotification;

// Where opening a server notification leads: the one routing table shared by
// the notification centre, the desktop notifications and the push taps.
struct NotificationRouting
{
    // The product's web domain: action links on it (or without host) are
    // turned into in-application paths.
    static QString &webDomain();
};

// The in-application path of a notification (a text beginning with "/"), or
// none when it has no route. Pure.
std::optional<QString> notificationRoute(const AppNotification &notification);

// A route, or an action link that begins with "http".
bool notificationHasTarget(const AppNotification &notification);

} // namespace pv
