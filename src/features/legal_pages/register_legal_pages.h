#pragma once

#include <functional>

class QUrl;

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

// The address the application was started with; "demo=1" in its query keeps
// the terms gate away.
void setLegalStartAddress(const QUrl &address);

// Whether the terms gate is checking or showing its sheet (other prompts
// wait meanwhile).
bool legalGateBusy();

} // namespace pv::legal_pages
