#pragma once

namespace pv {
class PageRegistry;
}

namespace pv::customers {

// Adds this feature's routes, page factories and sidebar entries.
void registerCustomersPages(PageRegistry &registry);

} // namespace pv::customers
