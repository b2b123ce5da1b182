#include "features/customers/register_customers_pages.h"

#include "features/customers/shared/import/party_import_page.h"

namespace pv::customers {

void registerCustomersPages(PageRegistry &registry)
{
    customers::registerPartyImportPages(registry);
}

} // namespace pv::customers
