#include "data/models/text_map.h"

#include "core/json/json_helpers.h"

namespace pv {

TextMap asTextMap(const Json &value)
{
    TextMap map;
    if (!value.is_object())
        return map;
    for (auto it = value.begin(); it != value.end(); ++it)
        map.emplace_back(QString::fromStdString(it.key()), asText(it.value()));
    return map;
}

std::optional<QString> textMapValue(const TextMap &map, const QString &key)
{
    for (const auto &[k, v] : map) {
        if (k == key)
            return v;
    }
    return std::nullopt;
}

} // namespace pv
