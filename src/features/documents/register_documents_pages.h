#pragma once

namespace pv {
class PageRegistry;
}

namespace pv::documents {

// Adds this feature's routes, page factories and sidebar entries.
void registerDocumentsPages(PageRegistry &registry);

} // namespace pv::documents
