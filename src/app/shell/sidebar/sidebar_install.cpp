#include "app/shell/sidebar/sidebar_install.h"
#include "app/links/tarvimo_opener.h"
#include "core/api/api_client.h"

#include "app/routing/app_routes.h"
#include "app/routing/router.h"
#include "app/shell/app_shell.h"
#include "app/navigation/sidebar_tree_controller.h"
#include "app/notifications/floating_actions_bar.h"
#include "app/notifications/shell_flow_alert.h"
#include "app/shell/shell_banner_column.h"
#include "app/shell/mobile/phone_chrome_install.h"
#include "app/shell/page_host.h"
#include "app/shell/shell_controller.h"
#include "app/shell/shell_key_router.h"
#include "app/shell/sidebar/app_sidebar.h"

#include "core/async/detach.h"
#include "features/common/search/universal_search_panel.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QSettings>

namespace pv {

namespace {

// Tells the sidebar whether its slot sits in the phone drawer.
class SlotWatcher : public QObject
{
public:
    SlotWatcher(AppSidebar *sidebar, QWidget *slot)
        : QObject(slot)
        , _sidebar(sidebar)
        , _slot(slot)
    {
        slot->installEventFilter(this);
        sync();
    }
    void sync()
    {
        if (_sidebar && _slot)
            _sidebar->setInDrawer(_slot->parentWidget()
                                  && _slot->parentWidget()->objectName() == QLatin1String("pv-shell-drawer"));
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ParentChange)
            sync();
        return false;
    }

private:
    QPointer<AppSidebar> _sidebar;
    QPointer<QWidget> _slot;
};

} // namespace

AppSidebar *installAppSidebar(AppShell &frame, ShellController &shell, Router &router, PageHost &pages,
                              std::function<void()> openSearch, std::function<void(const QString &)> openExternal)
{
    QPointer<Router> go(&router);
    QPointer<AppShell> shellFrame(&frame);
    AppSidebar::Actions actions;
    actions.go = [go](const QString &location) {
        if (go)
            go->go(location);
    };
    actions.openSearch = std::move(openSearch);
    actions.openExternal = std::move(openExternal);
    actions.onNavigate = [shellFrame] {
        if (shellFrame)
            shellFrame->openDrawer(false);
    };
    auto *sidebar = new AppSidebar(shell, std::move(actions), frame.sidebarSlot());
    frame.sidebarSlot()->layout()->addWidget(sidebar);
    sidebar->setLocation(pages.shownLocation());
    QObject::connect(&pages, &PageHost::pageShown, sidebar, &AppSidebar::setLocation);
    new SlotWatcher(sidebar, frame.sidebarSlot());
    frame.setRailProgress(sidebar->railProgress());
    QObject::connect(sidebar, &AppSidebar::railProgressChanged, &frame, [shellFrame](qreal t) {
        if (shellFrame)
            shellFrame->setRailProgress(t);
    });
    return sidebar;
}

AppSidebar *installShellNavigation(AppShell &frame, ShellController &shell, Router &router, PageHost &pages,
                                   ApiClient &api, QSettings *preferences)
{
    QPointer<Router> go(&router);
    QPointer<AppShell> where(&frame);
    UniversalSearchDeps deps;
    deps.api = &api;
    deps.preferences = preferences;
    deps.routing.isImplemented = [](const QString &location) { return AppRoutes::isImplemented(location); };
    deps.routing.pathFor = [](const QString &path) { return AppRoutes::pathFor(path); };
    deps.routing.go = [go](const QString &location) {
        if (go)
            go->go(location);
    };
    auto open = [where, deps] {
        if (where)
            detach(showUniversalSearch(where, deps), QStringLiteral("universal search"));
    };
    // The sibling product signs on through the server; other outside links
    // go to the browser (web addresses only).
    QPointer<ApiClient> client(&api);
    const QString sibling = preferences ? preferences->value(QString::fromLatin1(TarvimoOpener::kSchemeKey),
                                                             QString::fromLatin1(TarvimoOpener::kDefaultScheme))
                                              .toString()
                                        : QString::fromLatin1(TarvimoOpener::kDefaultScheme);
    auto openExternal = [client, sibling](const QString &link) {
        TarvimoOpener::openExternal(client.data(), link, sibling);
    };
    AppSidebar *sidebar = installAppSidebar(frame, shell, router, pages, open, openExternal);
    // The shell's shortcuts (search, assistant) are decided in one place.
    ShellKeyRouter::Actions keys;
    keys.phone = [where] { return where && where->layout().frame == ShellLayout::Frame::phone; };
    keys.openSearch = open;
    keys.closeSearch = [] { closeUniversalSearch(); };
    new ShellKeyRouter(shell, &frame, std::move(keys));
    installPhoneChrome(frame, shell, router, pages, open);
    // The company and hero alerts above the page.
    auto *banners = new ShellBannerColumn;
    auto *alerts = new ShellFlowAlert(shell, deps.routing.go, banners);
    banners->addBanner(alerts);
    QObject::connect(&frame, &AppShell::placed, alerts, &ShellFlowAlert::setPlace);
    frame.setBannerColumn(banners);
    // The actions bar's search entry opens the same panel.
    for (FloatingActionsBar *bar : frame.findChildren<FloatingActionsBar *>())
        bar->setOpenSearch(open);
    return sidebar;
}

} // namespace pv
