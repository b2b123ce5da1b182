#include "features/tags/register_tags.h"

#include "data/repositories/repositories.h"
#include "data/repositories/tags_repository.h"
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
    registry.addSidebarEntry({QStringLiteral("tags"), QStringLiteral("/tags"), QStringLiteral("Tags"), QStringLiteral("catalog")});
}

} // namespace pv::tags
