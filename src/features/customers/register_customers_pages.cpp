#include "features/customers/register_customers_pages.h"

#include "features/customers/demo/customer_tour.h"
#include "features/customers/form/register_customer_form.h"
#include "features/customers/shared/import/party_import_page.h"

namespace pv::customers {

void registerCustomersPages(PageRegistry &registry)
{
    customers::registerPartyImportPages(registry);
    customers::registerCustomerFormPages(registry);
    customers::registerCustomerTours();
}

} // namespace pv::customers
