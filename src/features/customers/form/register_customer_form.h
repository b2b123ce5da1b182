#pragma once

namespace pv {
class PageRegistry;
}

namespace pv::customers {

// "/customers/create" and "/customers/:id/edit".
void registerCustomerFormPages(PageRegistry &registry);

} // namespace pv::customers
