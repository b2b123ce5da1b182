#pragma once

#include <charconv>
#include <optional>
#include <string>

#include <QtGlobal>

namespace pv {

// A map key that names an integer id ("3"); none for anything else ("x", "").
inline std::optional<qint64> integerKey(const std::string &key)
{
    qint64 value = 0;
    const char *end = key.data() + key.size();
    const auto [ptr, ec] = std::from_chars(key.data(), end, value);
    if (key.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace pv
