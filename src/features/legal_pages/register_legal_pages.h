#pragma once

namespace pv {
class PageRegistry;
}

namespace pv::legal_pages {

// The readers of the legal documents, and the terms gate checked whenever
// the application shows a page.
void registerLegalPagesPages(PageRegistry &registry);

} // namespace pv::legal_pages
