#pragma once

namespace pv {
class PageRegistry;
}

namespace pv::suppliers {

// Adds the suppliers list ("/suppliers").
void registerSuppliersPages(PageRegistry &registry);

} // namespace pv::suppliers
