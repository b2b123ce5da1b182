// The one compiled copy of the JSON class's members (see core/json.h).
#include "core/json.h"

template class nlohmann::basic_json<nlohmann::ordered_map>;
template class nlohmann::ordered_map<std::string, pv::Json, std::less<>,
                                     std::allocator<std::pair<const std::string, pv::Json>>>;
template class std::vector<pv::Json>;
template class nlohmann::detail::iter_impl<const pv::Json>;
