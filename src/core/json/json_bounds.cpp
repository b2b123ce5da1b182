#include "core/json/json_bounds.h"

#include <cstring>
#include <utility>
#include <vector>

namespace pv {

MalformedJsonError::MalformedJsonError(const char *why)
    : std::runtime_error(std::string("malformed answer: ") + why)
{
}

bool jsonTextNestsWithin(std::string_view text, int maxDepth)
{
    int depth = 0;
    const char *p = text.data();
    const char *const end = p + text.size();
    while (p < end) {
        const char c = *p++;
        if (c == '"') {
            // Skip the string: its brackets are text, and an escaped quote does not end it.
            while (p < end) {
                const void *stop = std::memchr(p, '"', size_t(end - p));
                if (!stop) {
                    p = end;
                    break;
                }
                const char *quote = static_cast<const char *>(stop);
                const char *back = quote;
                while (back > p && back[-1] == '\\')
                    --back;
                p = quote + 1;
                if ((quote - back) % 2 == 0)
                    break;
            }
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

bool jsonNestsWithin(const Json &value, int maxDepth)
{
    if (!value.is_structured())
        return true;
    std::vector<std::pair<const Json *, int>> pending{{&value, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > maxDepth)
            return false;
        for (const Json &child : *node) {
            if (child.is_structured())
                pending.emplace_back(&child, depth + 1);
        }
    }
    return true;
}

std::optional<Json> parseOutsideJson(std::string_view text)
{
    if (!jsonTextNestsWithin(text))
        return std::nullopt;
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

Json parseOutsideJsonOrThrow(std::string_view text)
{
    if (!jsonTextNestsWithin(text))
        throw MalformedJsonError("nested too deep");
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded())
        throw MalformedJsonError("not JSON");
    return parsed;
}

std::string boundedJsonText(const Json &value)
{
    if (!jsonNestsWithin(value))
        throw MalformedJsonError("nested too deep");
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace pv
