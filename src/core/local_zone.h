#pragma once

namespace pv {

// Pins the device's time zone for the process. Without TZ in the
// environment, the C library checks the zone file again on every local-time
// conversion (a `stat` of /etc/localtime per value read); with TZ naming that
// same file it reads it once and converts through the zone it keeps. The zone
// and its daylight-saving rules are unchanged; a zone changed while the
// program runs is seen at the next start. A TZ already set is left alone.
// Call first thing in main, before any other thread runs.
void pinLocalZone();

} // namespace pv
