#pragma once

#include "core/json.h"

#include <QString>
#include <optional>

namespace pv::offline {

// The integer of a value as the offline mode reads ids, counts and
// parameters: an integer as it is, another number truncated, a text that
// parses as a base-10 integer; none otherwise.
std::optional<qint64> intOf(const Json &value);
// The text form of a value; the empty text for null or missing.
QString textOf(const Json &value);
// The member `key` of an object, or null.
const Json &member(const Json &object, const char *key);
// The first member of `keys` that is present and not null, or null.
const Json &firstPresent(const Json &object, std::initializer_list<const char *> keys);
// Local date and time of the clock, ISO 8601 without zone designator.
QString localNowText();

} // namespace pv::offline
