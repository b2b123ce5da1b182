#pragma once

// The colour texts the server gives a record that arrives without one, so that
// a record read back from the device or made on it carries the same value the
// server would have stored. They are data values of the wire format, not
// colours of the interface: views map them through the theme.

namespace pv {

inline constexpr const char *kServerTagColor = "#007AFF";
inline constexpr const char *kServerGroupColor = "#6366f1";
inline constexpr const char *kServerLeaveColor = "#3B82F6";
inline constexpr const char *kServerPrestationColor = "#6366F1";
inline constexpr const char *kServerEventColor = "#6366f1";
// The status chip of a document made while offline: amber ink on amber fill.
inline constexpr const char *kServerPendingStatusInk = "#B45309";
inline constexpr const char *kServerPendingStatusFill = "#FEF3C7";

} // namespace pv
