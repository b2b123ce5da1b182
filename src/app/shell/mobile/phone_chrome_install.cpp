#include "app/shell/mobile/phone_chrome_install.h"

#include "app/notifications/notifications_panel.h"
#include "app/routing/router.h"
#include "app/shell/app_shell.h"
#include "app/shell/mobile/intelligence_menu.h"
#include "app/shell/mobile/mobile_headers.h"
#include "app/shell/mobile/mobile_tab_bar.h"
#include "app/shell/mobile/plus_menu_page.h"
#include "app/shell/page_host.h"
#include "app/shell/shell_controller.h"
#include "core/async/detach.h"
#include "theme/pv_fixed_colors.h"
#include "ui/components/overlay_host.h"
#include "ui/components/overlay_scope.h"

#include <QPointer>

namespace pv {

namespace {

// The plus menu's entry: the menu fills the window above the tab bar's strip.
class PlusMenuEntry : public PvOverlayEntry
{
public:
    PlusMenuEntry(QWidget *window, QWidget *menu)
        : PvOverlayEntry(window)
    {
        setObjectName(QStringLiteral("pv-bar-menu"));
        setBackdrop(PvFixed::withOpacity(PvFixed::black, 0.25), 200);
        setEntrance(220, {.fromScale = 0.96, .slide = QPointF(0, 0.04), .origin = QPointF(0.5, 1)});
        setContent(new PvOverlayScope(menu, this));
    }
    void relayout(const QSize &size) override
    {
        PvOverlayEntry::relayout(size);
        const int bottom = MobileTabBar::kRowHeight + MobileTabBar::kBottom;
        content()->setGeometry(QRect(0, 0, size.width(), std::max(0, size.height() - bottom)));
    }
};

} // namespace

QCoro::Task<void> showMobilePlusMenu(QWidget *context, ShellController &shell,
                                     std::function<void(const QString &location)> go)
{
    PvOverlayHost *host = PvOverlayHost::of(context);
    if (!host)
        co_return;
    auto entry = std::make_shared<QPointer<PvOverlayEntry>>();
    PlusMenuPage::Actions actions;
    actions.go = std::move(go);
    actions.close = [entry] {
        if (*entry)
            (*entry)->pop();
    };
    auto *menu = new PlusMenuPage(shell, std::move(actions));
    *entry = new PlusMenuEntry(host->window(), menu);
    host->push(*entry);
    auto pending = (*entry)->result();
    co_await std::move(pending);
}

void installPhoneChrome(AppShell &frame, ShellController &shell, Router &router, PageHost &pages,
                        std::function<void()> openSearch)
{
    Q_UNUSED(pages);
    QPointer<Router> routerRef(&router);
    QPointer<AppShell> frameRef(&frame);
    QPointer<ShellController> shellRef(&shell);
    auto go = [routerRef](const QString &location) {
        if (routerRef)
            routerRef->go(location);
    };

    MobileHeaderActions headerActions;
    headerActions.go = go;
    // The settings hub is the settings page itself on this platform.
    headerActions.openSettings = [go] { go(QStringLiteral("/settings")); };
    // The company switcher is the company block of the sidebar in the drawer.
    headerActions.openShopSwitcher = [frameRef] {
        if (frameRef)
            frameRef->openDrawer(true);
    };
    headerActions.openSearch = openSearch;
    headerActions.openNotifications = [frameRef, shellRef, go] {
        if (frameRef && shellRef)
            detach(showNotificationsPanel(frameRef, *shellRef, go), QStringLiteral("notifications panel"));
    };
    auto *header = new MobilePhoneHeader(shell, std::move(headerActions), &frame);

    MobileTabBar::Actions barActions;
    barActions.go = go;
    barActions.openPlusMenu = [frameRef, shellRef, go] {
        if (frameRef && shellRef)
            detach(showMobilePlusMenu(frameRef, *shellRef, go), QStringLiteral("plus menu"));
    };
    barActions.openAssistantMenu = [frameRef, shellRef, go](const QRect &orb) {
        if (!frameRef || !shellRef)
            return;
        IntelligenceMenuActions menu;
        menu.go = go;
        menu.openAssistant = [shellRef] {
            if (shellRef)
                shellRef->openIntelligence();
        };
        detach(showIntelligenceMenu(frameRef, orb, std::move(menu)), QStringLiteral("assistant menu"));
    };
    barActions.openVoiceAssistant = [shellRef] {
        if (shellRef)
            shellRef->openIntelligence();
    };
    auto *tabBar = new MobileTabBar(std::move(barActions), &frame);
    frame.setPhoneBars(header, tabBar);
}

} // namespace pv
