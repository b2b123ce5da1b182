#pragma once

#include <nlohmann/json.hpp>

namespace pv {

// Server data keeps its key order and the difference between integers and
// decimals, which QJsonObject loses.
using Json = nlohmann::ordered_json;

} // namespace pv
