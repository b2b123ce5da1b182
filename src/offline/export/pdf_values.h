#pragma once

#include "core/json.h"

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

// Tolerant readers of stored documents for the device-made PDF: a value of the
// wrong type counts as absent, and reading never fails.
namespace pv::localpdf {

// Trimmed text form of a scalar; none for null, maps, lists and blank text.
std::optional<QString> readText(const Json &v);
// The text form, untrimmed; none for null, maps and lists.
std::optional<QString> rawText(const Json &v);
// The value when it is an object, else an empty object.
Json readMap(const Json &v);
// The objects of a list, in order; anything else gives an empty list.
std::vector<Json> readMaps(const Json &v);
// Integers as they are, other numbers truncated, trimmed whole-number text.
std::optional<long long> readInt(const Json &v);
// "#abc", "aabbcc" and the like; none otherwise.
std::optional<QColor> readHexColour(const std::optional<QString> &text);
// Numbers, or text with spaces removed and a decimal comma; non-finite values
// count as absent.
std::optional<double> readDouble(const Json &v);
double readDoubleOr0(const Json &v);
// true, 1, "1" and "true" only.
bool readFlag(const Json &v);
// Member of an object, or null for anything else.
const Json &member(const Json &map, const char *key);
bool hasKey(const Json &map, const char *key);
// Cents, half away from zero after a tiny nudge so that 1.005 gives 1.01.
double roundCents(double x);

} // namespace pv::localpdf
