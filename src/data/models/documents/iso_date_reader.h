#pragma once

#include "core/json.h"

#include <QDateTime>

#include <optional>

namespace pv {

// A date-time that the server writes only as ISO 8601 text (activity and
// history times): numbers and day-first texts are not dates here. A text
// without a zone is local time; one with a zone is converted; the result is
// in local time.
std::optional<QDateTime> isoOnlyLocalDateTime(const Json &value);

} // namespace pv
