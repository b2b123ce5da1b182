#pragma once

namespace pv {

class StandinServer;

// The notification centre over the "notifications" collection: pages with
// their unread count, marking one or all as read, and the counters.
void installNotificationRoutes(StandinServer &server);

} // namespace pv
