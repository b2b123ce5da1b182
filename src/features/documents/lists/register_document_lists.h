#pragma once

namespace pv {
class PageRegistry;
}

namespace pv::documents {

// The list page of every document type under "/documents/:type", and its tours.
void registerDocumentListPages(PageRegistry &registry);

} // namespace pv::documents
