#pragma once

namespace pv {

class StandinServer;

// A few notifications of the demonstration account (three unread) and the
// alerts of its second company.
void standinSeedNotifications(StandinServer &server);

} // namespace pv
