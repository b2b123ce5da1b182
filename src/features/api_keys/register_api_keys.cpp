#include "features/api_keys/register_api_keys.h"

namespace pv::api_keys {

void registerApiKeysPages(PageRegistry &) {}

} // namespace pv::api_keys
