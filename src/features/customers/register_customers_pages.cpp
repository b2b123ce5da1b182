#include "features/customers/register_customers_pages.h"

namespace pv::customers {

// Nothing to add yet: party import and export are reached from the party lists, which register the pages.
void registerCustomersPages(PageRegistry &) {}

} // namespace pv::customers
