#pragma once

// Bounds on JSON that comes from outside (server answers, synced records,
// stored values, files, the clipboard). nlohmann's ordered objects copy their
// members as they grow and `dump` recurses, so a value nested deep enough
// overflows the stack; such text is refused before a pv::Json is built, and
// a value built by other means is checked before it is written out.

#include "core/json.h"

#include <optional>
#include <stdexcept>
#include <string_view>

namespace pv {

// No real record nests anywhere near this deep.
inline constexpr int kJsonMaxDepth = 512;

// A JSON text or value refused by the bounds: "malformed answer" and why.
// Carries no part of the value.
class MalformedJsonError : public std::runtime_error
{
public:
    explicit MalformedJsonError(const char *why);
};

// Whether the text's arrays and maps nest no deeper than `maxDepth` (strings
// skipped). Stops at the first level beyond it; does not check the syntax.
bool jsonTextNestsWithin(std::string_view text, int maxDepth = kJsonMaxDepth);

// Whether a built value's arrays and maps nest no deeper than `maxDepth`,
// walked without recursion.
bool jsonNestsWithin(const Json &value, int maxDepth = kJsonMaxDepth);

// Outside JSON text as a value: none when it is not JSON (or not UTF-8) or
// nests too deep.
std::optional<Json> parseOutsideJson(std::string_view text);
// The same, throwing MalformedJsonError instead of giving none.
Json parseOutsideJsonOrThrow(std::string_view text);

// The compact text of a value that may come from outside (invalid UTF-8
// replaced); throws MalformedJsonError when it nests too deep to write.
std::string boundedJsonText(const Json &value);

} // namespace pv
