#include "features/catalog/register_catalog.h"

#include "ui/navigation/page_registry.h"

namespace pv::catalog {

void registerCatalogPages(PageRegistry &)
{
}

} // namespace pv::catalog
