#pragma once

#include "app/app_config.h"
#include "app/routing/router_gates.h"
#include "app/shell/shell_upward.h"
#include "core/json.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QSettings;

namespace pv {

class ApiClient;
class Repositories;
class AppSession;
class DesktopAppService;
class DeepLinkListener;
class DesktopNotifier;
class LoginItem;
class MainWindow;
class MenuBadges;
class NotificationsService;
class OfflineController;
class OfflineDesktopSyncStatus;
class PanelHost;
class PushHost;
class AppShell;
class AppStatusGate;
class AppStatusService;
class AppUpdateService;
class BankLinkWatcher;
class GlanceBridge;
class LockScreenCaches;
class LockScreenSyncs;
class OnboardingGate;
class PageHost;
class PageRegistry;
class QuoteRequestsFlags;
class Router;
class RouterGates;
class ShellController;
class ShellUpward;
class SplashGate;
class StoreSavFlags;
class TeamsFlags;
class TrayItem;
class UnreadCounts;
class WidgetDesktopWindow;
struct BankJustifyRequest;
struct PushTapAction;

// The platform services the application runs on: the desktop's own, or fakes
// in tests.
struct PlatformBackends
{
    PlatformBackends();
    PlatformBackends(PlatformBackends &&) noexcept;
    PlatformBackends &operator=(PlatformBackends &&) noexcept;
    ~PlatformBackends();

    std::unique_ptr<TrayItem> tray;
    // The notifier that `notifier` falls back on, when it has one.
    std::unique_ptr<DesktopNotifier> fallbackNotifier;
    std::unique_ptr<DesktopNotifier> notifier;
    std::unique_ptr<LoginItem> loginItem;
    // The incoming "pelvaro:" links; none: the application receives none.
    std::unique_ptr<DeepLinkListener> deepLinks;

    // The status item, desktop notifications (falling back on the status
    // item's messages) and the XDG autostart entry.
    static PlatformBackends system();
};

// What start-up asks of units built later, and the two slow waits of its
// sequence. Every member may stay empty: the defaults lock nothing and grant
// nothing.
struct StartupUpward
{
    StartupUpward();
    StartupUpward(StartupUpward &&) noexcept;
    StartupUpward &operator=(StartupUpward &&) noexcept;
    ~StartupUpward();

    // The app lock, employee access and onboarding as the router reads them.
    std::unique_ptr<RouterGates> gates;
    // Employee access and the sidebar tree as the shell controller reads them.
    std::unique_ptr<ShellUpward> shell;
    // The app lock's load (awaited at most 3 s); none: nothing to load.
    std::function<QCoro::Task<void>()> appLockLoad;
    // Replaces the offline controller's start (awaited at most 4 s); tests only.
    std::function<QCoro::Task<void>()> offlineStart;
    // The assistant-login request a link carries: its location, else none.
    std::function<std::optional<QString>(const QUrl &)> assistantLogin;
    // The integrations' sign-in returns: whether a link is one, and taking it.
    std::function<bool(const QUrl &)> integrationReturnMatches;
    std::function<void(const QUrl &)> addIntegrationReturn;
    // The app lock's confirmation of sensitive actions; none: they go on
    // without one (the app lock decides whether to ask).
    std::function<QCoro::Task<bool>(QString reason)> confirmSensitive;
    // The bank unit's justification sheet of one bank line; none: the line
    // is read and nothing opens.
    std::function<QCoro::Task<void>(BankJustifyRequest)> showBankJustifySheet;
    // The notification centre's routing of a notification's payload: true
    // when it opened something; none: the panel's notifications open the list.
    std::function<QCoro::Task<bool>(Json payload)> openNotificationPayload;
    // Told once the welcome after a company's creation ends (the discovery
    // and tutorial offers).
    std::function<void()> onCompanyReady;
    // Opens the assistant listening; none: nothing opens.
    std::function<QCoro::Task<void>()> openVoice;
    // The bank unit's watcher of connections begun in the browser.
    std::unique_ptr<BankLinkWatcher> bankLinkWatch;
    // The lock screen's copies of the last company and the quick glance.
    std::unique_ptr<LockScreenCaches> lockScreenCaches;
    // The update service to start; none: the process-wide one.
    AppUpdateService *updateService = nullptr;
};

// Creates the application's long-lived objects in their start-up order and
// connects them: the REST client and session, the notification and badge
// services, the company the shell follows, the offline controller for the
// signed-in user, the main window, the host's push and panel channels, and
// the desktop service with its status item. Sets the process-wide hooks
// (error screen home, push taps, the desktop menu); sign-out clears the
// session state and destruction the whole process state (`ProcessState`).
class AppComposition : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kOfflineStartLimit{4};
    static constexpr std::chrono::seconds kAppLockLoadLimit{3};
    static constexpr std::chrono::milliseconds kTapDelay{400};

    AppComposition(const AppConfig &config, QSettings &settings, PlatformBackends platform,
                   StartupUpward upward = {}, QObject *parent = nullptr);
    ~AppComposition() override;

    // Runs the start-up sequence: waits for the offline start at most 4 s and
    // for the app lock at most 3 s, builds the router, then shows the root
    // view (rootShown).
    QCoro::Task<void> start();
    bool rootShown() const { return _rootShown; }

    ApiClient &api() const { return *_api; }
    AppSession &session() const { return *_session; }
    Repositories &repositories() const { return *_repos; }
    NotificationsService &notifications() const { return *_notifications; }
    UnreadCounts &unreadCounts() const { return *_unread; }
    MenuBadges &menuBadges() const { return *_badges; }
    ShellController &shell() const { return *_shell; }
    StoreSavFlags &storeSavFlags() const { return *_storeSav; }
    QuoteRequestsFlags &quoteRequestsFlags() const { return *_quoteRequests; }
    TeamsFlags &teamsFlags() const { return *_teams; }
    SplashGate *splashGate() const { return _splash.get(); }
    // Exists once start() has built it.
    Router *router() const { return _router.get(); }
    const PageRegistry &pages() const { return *_pages; }
    PageHost *pageHost() const { return _pageHost; }
    // The frame around the pages; exists once the root is shown.
    AppShell *frame() const { return _frame; }
    // The service-status gate over the frame.
    AppStatusGate *statusGate() const { return _gate; }
    AppStatusService &status() const { return *_status; }
    OfflineController &offline() const { return *_offline; }
    MainWindow &window() const { return *_window; }
    DesktopAppService &desktop() const { return *_desktop; }
    GlanceBridge &panelBridge() const { return *_bridge; }
    // Exist once start() has reached them.
    OnboardingGate *onboarding() const { return _onboarding.get(); }
    BankLinkWatcher *bankLinkWatch() const { return _upward.bankLinkWatch.get(); }
    const PlatformBackends &platform() const { return _platform; }

    // Runs what a tapped notification asks (the push service's tap handler).
    void onPushTap(const Json &payload);
    // The handler of every incoming "pelvaro" link.
    void handleDeepLink(const QUrl &link);

signals:
    void rootViewShown();

private:
    // The process-wide hooks this composition answers; cleared with the rest
    // of the process state when it is destroyed.
    void _installHooks();
    void _buildRouter();
    void _showRoot();
    void _createPanelBridge();
    void _apply(const PushTapAction &action);
    void _createOnboardingGate();
    void _startBankLinkWatch();
    void _installTreeRelease();

    QSettings &_settings;
    PlatformBackends _platform;
    std::unique_ptr<ApiClient> _api;
    std::unique_ptr<AppSession> _session;
    std::unique_ptr<Repositories> _repos;
    std::unique_ptr<NotificationsService> _notifications;
    std::unique_ptr<UnreadCounts> _unread;
    StartupUpward _upward;
    std::unique_ptr<StoreSavFlags> _storeSav;
    std::unique_ptr<QuoteRequestsFlags> _quoteRequests;
    std::unique_ptr<TeamsFlags> _teams;
    std::unique_ptr<MenuBadges> _badges;
    std::unique_ptr<ShellController> _shell;
    std::unique_ptr<AppStatusService> _status;
    std::unique_ptr<SplashGate> _splash;
    std::unique_ptr<OnboardingGate> _onboarding;
    std::unique_ptr<RouterGates> _routerGates;
    std::unique_ptr<LockScreenSyncs> _lockSyncs;
    AppUpdateService *_update = nullptr;
    std::unique_ptr<Router> _router;
    std::unique_ptr<PageRegistry> _pages;
    PageHost *_pageHost = nullptr;
    AppShell *_frame = nullptr;
    AppStatusGate *_gate = nullptr;
    bool _rootShown = false;
    QString _demoEmail;
    std::unique_ptr<OfflineController> _offline;
    std::unique_ptr<MainWindow> _window;
    std::unique_ptr<PushHost> _pushHost;
    std::unique_ptr<WidgetDesktopWindow> _desktopWindow;
    std::unique_ptr<PanelHost> _panelHost;
    std::unique_ptr<OfflineDesktopSyncStatus> _syncStatus;
    std::unique_ptr<DesktopAppService> _desktop;
    std::unique_ptr<GlanceBridge> _bridge;
};

} // namespace pv
