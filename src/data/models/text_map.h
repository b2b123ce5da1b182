#pragma once

// Label tables sent by the server (key to label), kept in the server's order.

#include "core/json.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace pv {

using TextMap = std::vector<std::pair<QString, QString>>;

// Each key of a map with its value's text form; empty when not a map.
TextMap asTextMap(const Json &value);
std::optional<QString> textMapValue(const TextMap &map, const QString &key);

} // namespace pv
