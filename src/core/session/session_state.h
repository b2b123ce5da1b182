#pragma once

namespace pv {

// Who may use the application: `booting` until the first restore ends;
// `locked` when no session is verified but an offline session waits for a
// local unlock on this device.
enum class SessionState { booting, signedOut, signedIn, locked };

} // namespace pv
