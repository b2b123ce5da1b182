#include "features/legal_pages/register_legal_pages.h"

#include "core/async/detach.h"
#include "features/legal_pages/legal_acceptance_gate.h"
#include "features/legal_pages/legal_page_info.h"
#include "features/legal_pages/legal_reader_page.h"
#include "ui/navigation/page_registry.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace pv::legal_pages {

void registerLegalPagesPages(PageRegistry &registry)
{
    for (const LegalPageInfo &info : legalPages()) {
        const QString slug = info.slug;
        registry.addPage(info.path(), [slug](const PageRequest &request) -> QWidget * {
            return new LegalReaderPage(slug, LegalGateDeps::fromRoot(), request.go);
        });
    }
    registry.addPageObserver([](QWidget *page, const QString &location) {
        // After the page is on screen, never inside the build that showed it.
        QPointer<QWidget> guard(page);
        QTimer::singleShot(0, page, [guard, location] {
            if (guard)
                detach(LegalAcceptanceGate::instance().maybePrompt(guard, location, LegalGateDeps::fromRoot()),
                       QStringLiteral("legal gate"));
        });
    });
}

void setLegalDemoCheck(std::function<bool()> isDemo)
{
    if (!isDemo) {
        LegalAcceptanceGate::demoCheck = nullptr;
        return;
    }
    LegalAcceptanceGate::demoCheck = [isDemo = std::move(isDemo)](const Json &) { return isDemo(); };
}

void setLegalStartAddress(const QUrl &address)
{
    LegalAcceptanceGate::startAddress = address;
}

bool legalGateBusy()
{
    const LegalAcceptanceGate &gate = LegalAcceptanceGate::instance();
    return gate.isShowing() || gate.isChecking();
}

} // namespace pv::legal_pages
