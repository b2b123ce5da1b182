#include "app/shell/page_host.h"

#include "app/status/coming_soon_page.h"

#include "app/routing/app_routes.h"
#include "app/routing/router.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/label.h"
#include "ui/navigation/page_registry.h"
#include "ui/navigation/pv_deferred.h"

#include <QVBoxLayout>

namespace pv {

PageHost::PageHost(Router &router, const PageRegistry &registry, QWidget *parent)
    : QWidget(parent)
    , _router(&router)
    , _registry(registry)
{
    setObjectName(QStringLiteral("pv-page-host"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&router, &Router::locationChanged, this, &PageHost::_show);
    if (!router.currentLocation().isEmpty())
        _show(router.currentLocation());
}

QWidget *PageHost::placeholderFor(const QString &location)
{
    return new ComingSoonPage(AppRoutes::titleFor(location, AppRoutes::pathOf(location)), AppRoutes::pathOf(location));
}

QWidget *PageHost::_build(const QString &location) const
{
    const QString path = AppRoutes::pathOf(location);
    QPointer<Router> router = _router;
    auto go = [router](const QString &next) {
        if (router)
            router->go(next);
    };
    // Top-level pages are registered under their own path.
    if (const PageFactory *factory = _registry.page(path))
        return (*factory)(PageRequest{location, AppRoutes::paramsFor(path, location), go});
    // Top-level pages with path parameters ("/reset-password/:token").
    for (const QString &pattern : _registry.patterns()) {
        if (pattern.contains(QLatin1Char(':')) && !AppRoutes::matchPage(location)
            && AppRoutes::matches(pattern, path))
            return (*_registry.page(pattern))(PageRequest{location, AppRoutes::paramsFor(pattern, location), go});
    }
    const auto placeholder = [this, &location]() -> QWidget * {
        if (!_title)
            return placeholderFor(location);
        return new ComingSoonPage(_title(location), AppRoutes::pathOf(location));
    };
    const AppPage *entry = AppRoutes::matchPage(location);
    if (!entry)
        return placeholder();
    const PageFactory *factory = _registry.page(entry->path);
    if (!factory)
        return placeholder();
    PageRequest request{location, AppRoutes::paramsFor(entry->path, location), go};
    PageFactory build = *factory;
    if (entry->module.isEmpty())
        return build(request);
    const ModuleLoader *loader = _registry.module(entry->module);
    return pvDeferred(entry->module, loader ? *loader : ModuleLoader(),
                      [build, request] { return build(request); });
}

void PageHost::setReleased(bool released)
{
    if (released) {
        if (_page)
            _page->deleteLater();
        _page = nullptr;
        return;
    }
    if (!_page && _router && !_router->currentLocation().isEmpty())
        _show(_router->currentLocation());
}

void PageHost::_show(const QString &location)
{
    if (location == _shown && _page)
        return;
    QWidget *next = _build(location);
    next->setParent(this);
    layout()->addWidget(next);
    if (_page)
        _page->deleteLater();
    _page = next;
    _shown = location;
    emit pageShown(location);
    for (const PageRegistry::PageObserver &observer : _registry.pageObservers())
        observer(next, location);
}

} // namespace pv
