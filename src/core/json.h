#pragma once

#include <nlohmann/json.hpp>

namespace pv {

// Server data keeps its key order and the difference between integers and
// decimals, which QJsonObject loses.
using Json = nlohmann::ordered_json;

} // namespace pv

// Every unit that touches a value would otherwise compile its own copy of the
// JSON class's members; they are compiled once, in json_instances.cpp.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
extern template class nlohmann::ordered_map<std::string, pv::Json, std::less<>,
                                            std::allocator<std::pair<const std::string, pv::Json>>>;
extern template class std::vector<pv::Json>;
extern template class nlohmann::detail::iter_impl<const pv::Json>;
