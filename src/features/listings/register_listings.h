#pragma once

namespace pv {
class PageRegistry;
}

namespace pv::listings {

// Adds "/listings" and "/listings/:id".
void registerListingsPages(PageRegistry &registry);

} // namespace pv::listings
