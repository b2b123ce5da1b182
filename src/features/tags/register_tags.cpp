#include "features/tags/register_tags.h"

#include "data/repositories/repositories.h"
#include "data/repositories/tags_repository.h"
#include "features/tags/mobile_search_page.h"
#include "features/tags/tags_page.h"
#include "ui/navigation/page_registry.h"

#include <QLabel>

namespace pv::tags {

void registerTagsPages(PageRegistry &registry)
{
    registry.addPage(QStringLiteral("/tags"), [](const PageRequest &request) -> QWidget * {
        Repositories *repositories = Repositories::of(nullptr);
        if (!repositories)
            return new QLabel;
        return new TagsPage(*repositories->tags, request.params.value(QStringLiteral("create")) == QLatin1String("1"));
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
    registry.addSidebarEntry({QStringLiteral("tags"), QStringLiteral("/tags"), QStringLiteral("Tags"), QStringLiteral("catalog")});
}

} // namespace pv::tags
