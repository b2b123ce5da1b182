#pragma once

namespace pv {
class PageRegistry;
}

namespace pv::catalog {

// The catalogue's routes: products list, product form, categories and a
// category's page (phone pages below the phone breakpoint).
void registerCatalogPages(PageRegistry &registry);

} // namespace pv::catalog
