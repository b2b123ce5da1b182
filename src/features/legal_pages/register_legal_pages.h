#pragma once

namespace pv {
class PageRegistry;
}

namespace pv::legal_pages {

// The terms gate, checked whenever the application shows a page.
void registerLegalPagesPages(PageRegistry &registry);

} // namespace pv::legal_pages
