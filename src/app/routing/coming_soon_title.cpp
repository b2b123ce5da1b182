#include "app/routing/coming_soon_title.h"

#include "app/navigation/sidebar_model.h"
#include "app/routing/app_routes.h"
#include "core/i18n/pv_i18n.h"

#include <QUrl>

namespace pv {

namespace {

bool routeIs(const std::optional<QString> &route, const QString &path)
{
    return route && QUrl(*route).path() == path;
}

} // namespace

QString comingSoonTitle(const QString &location, const SidebarModel *sidebar)
{
    const QString path = AppRoutes::pathOf(location);
    QString title = AppRoutes::titleFor(location, path);
    if (!sidebar)
        return title;
    for (const SidebarNode *node : sidebar->allNodes()) {
        if (routeIs(node->route, path))
            title = pv::tr(sidebarDisplayLabel(node->label));
        for (const SidebarNode &child : node->children) {
            if (routeIs(child.route, path))
                title = pv::tr(sidebarDisplayLabel(child.label));
        }
    }
    return title;
}

} // namespace pv
