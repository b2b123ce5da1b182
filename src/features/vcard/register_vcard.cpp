#include "features/vcard/register_vcard.h"

#include "data/repositories/repositories.h"
#include "features/vcard/vcard_page.h"
#include "ui/components/full_window_modal.h"
#include "ui/components/overlay_host.h"
#include "ui/navigation/page_registry.h"

#include <QLabel>

namespace pv::vcard {

void registerVcardPages(PageRegistry &registry)
{
    registry.addPage(QStringLiteral("/vcard"), [](const PageRequest &request) -> QWidget * {
        Repositories *repositories = Repositories::of(nullptr);
        if (!repositories)
            return new QLabel;
        auto *page = new VcardPage(repositories->api);
        // Reached as a page (a link), closing leads home.
        QObject::connect(page, &VcardPage::closed, page, [go = request.go] {
            if (go)
                go(QStringLiteral("/dashboard"));
        });
        return page;
    });
}

QCoro::Task<void> showVcardQr(QWidget *context)
{
    Repositories *repositories = Repositories::of(context);
    if (!context || !repositories)
        co_return;
    ApiClient *api = &repositories->api;
    auto showing = showPvFullWindowModal(
        context,
        [api]() -> QWidget * {
            auto *page = new VcardPage(*api);
            QObject::connect(page, &VcardPage::closed, page, [page] { PvOverlayEntry::popFrom(page, std::nullopt); });
            return page;
        },
        QStringLiteral("/vcard"));
    co_await std::move(showing);
}

} // namespace pv::vcard
