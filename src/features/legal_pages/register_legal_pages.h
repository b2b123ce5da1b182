#pragma once

#include <functional>

namespace pv {
class PageRegistry;
}

namespace pv::legal_pages {

// The readers of the legal documents, and the terms gate checked whenever
// the application shows a page.
void registerLegalPagesPages(PageRegistry &registry);

// The application's test of whether the signed-in user is the demonstration
// account, whom the terms gate leaves alone.
void setLegalDemoCheck(std::function<bool()> isDemo);

} // namespace pv::legal_pages
