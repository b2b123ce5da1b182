#include "features/tags/register_tags.h"

#include "core/async/detach.h"
#include "data/repositories/repositories.h"
#include "data/repositories/tags_repository.h"
#include "features/common/demo/demo_tour_registry.h"
#include "features/common/search/universal_search_panel.h"
#include "features/tags/mobile_search_entry.h"
#include "features/tags/mobile_search_page.h"
#include "features/tags/mobile_tags_page.h"
#include "features/tags/tags_page.h"
#include "features/tags/tags_tour.h"
#include "theme/pv_responsive.h"
#include "ui/navigation/page_registry.h"

#include <QLabel>
#include <QPointer>
#include <memory>
#include <utility>

namespace pv::tags {

void registerTagsPages(PageRegistry &registry)
{
    registry.addPage(QStringLiteral("/tags"), [](const PageRequest &request) -> QWidget * {
        Repositories *repositories = Repositories::of(nullptr);
        if (!repositories)
            return new QLabel;
        // "create=1" opens the form once, not again when the layout changes.
        auto openCreate = std::make_shared<bool>(request.params.value(QStringLiteral("create")) == QLatin1String("1"));
        TagsRepository *tags = repositories->tags.get();
        UniversalSearchDeps deps;
        deps.api = &repositories->api;
        deps.routing.go = request.go;
        return new PvResponsive([tags, deps, openCreate](PvBreakpoint::Value layout) -> QWidget * {
            const bool create = std::exchange(*openCreate, false);
            if (layout == PvBreakpoint::mobile)
                return new MobileTagsPage(*tags, create);
            auto *page = new TagsPage(*tags, create);
            // The page opens the search through the shell's own entry point.
            QPointer<TagsPage> where(page);
            page->setOpenSearch([where, deps] {
                if (where)
                    detach(showUniversalSearch(where, deps), QStringLiteral("tags page search"));
            });
            return page;
        });
    });
    // The full-screen search of phones; "#" searches the tags only.
    registry.addPage(QStringLiteral("/search"), [](const PageRequest &request) -> QWidget * {
        Repositories *repositories = Repositories::of(nullptr);
        if (!repositories)
            return new QLabel;
        SearchRouting routing;
        routing.go = request.go;
        auto *page = new MobileSearchPage(repositories->api, routing);
        QObject::connect(page, &MobileSearchPage::closed, page, [go = request.go] {
            if (go)
                go(QStringLiteral("/dashboard"));
        });
        return page;
    });
    // On a phone the universal search opens the page above over everything.
    setMobileSearchOpener(&openMobileSearch);
    registry.addSidebarEntry({QStringLiteral("tags"), QStringLiteral("/tags"), QStringLiteral("Tags"), QStringLiteral("catalog")});
    demo::DemoTourRegistry::fill(QStringLiteral("tags"), [] { return tours(); });
}

} // namespace pv::tags
