#pragma once

namespace pv {
class PageRegistry;
}

namespace pv::customer_groups {

// Adds the group pages ("/customer-groups", its creation and edit routes)
// and the groups tour.
void registerCustomerGroupsPages(PageRegistry &registry);

} // namespace pv::customer_groups
