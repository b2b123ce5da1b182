#pragma once

namespace pv {
class PageRegistry;
}

namespace pv::api_keys {

// The API keys feature. So far it holds the public API's reference pieces
// (vocabulary, code blocks, reference card, documentation card); the keys
// page that shows them registers its route here when it arrives.
void registerApiKeysPages(PageRegistry &registry);

} // namespace pv::api_keys
