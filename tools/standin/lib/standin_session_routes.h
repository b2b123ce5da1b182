#pragma once

namespace pv {

class StandinServer;

// Default answers of the session's neighbouring services, so that the
// application runs against the stand-in: "/shop-roles/me" (an unrestricted
// role), "/list-presets" (each user's presets, kept in memory), the public
// "/app-settings" and "/app-update" (no release on offer). Tests replace any
// of them with addRoute or script faults over them.
void installSessionServiceRoutes(StandinServer &server);

} // namespace pv
