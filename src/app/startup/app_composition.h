#pragma once

#include "app/app_config.h"
#include "core/json.h"

#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>

class QSettings;

namespace pv {

class ApiClient;
class Repositories;
class AppSession;
class DesktopAppService;
class DesktopNotifier;
class LoginItem;
class MainWindow;
class MenuBadges;
class NotificationsService;
class OfflineController;
class OfflineDesktopSyncStatus;
class PanelHost;
class PushHost;
class QuoteRequestsFlags;
class SessionShell;
class TrayItem;
class UnreadCounts;
class WidgetDesktopWindow;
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

    // The status item, desktop notifications (falling back on the status
    // item's messages) and the XDG autostart entry.
    static PlatformBackends system();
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
    static constexpr std::chrono::milliseconds kTapDelay{400};

    AppComposition(const AppConfig &config, QSettings &settings, PlatformBackends platform,
                   QObject *parent = nullptr);
    ~AppComposition() override;

    // Starts the services; waits for the offline start at most 4 s.
    QCoro::Task<void> start();

    ApiClient &api() const { return *_api; }
    AppSession &session() const { return *_session; }
    Repositories &repositories() const { return *_repos; }
    NotificationsService &notifications() const { return *_notifications; }
    UnreadCounts &unreadCounts() const { return *_unread; }
    MenuBadges &menuBadges() const { return *_badges; }
    SessionShell &shell() const { return *_shell; }
    OfflineController &offline() const { return *_offline; }
    MainWindow &window() const { return *_window; }
    DesktopAppService &desktop() const { return *_desktop; }
    const PlatformBackends &platform() const { return _platform; }

    // Runs what a tapped notification asks (the push service's tap handler).
    void onPushTap(const Json &payload);

private:
    // The process-wide hooks this composition answers; cleared with the rest
    // of the process state when it is destroyed.
    void _installHooks();
    void _bindPanelChannel();
    void _apply(const PushTapAction &action);

    QSettings &_settings;
    PlatformBackends _platform;
    std::unique_ptr<ApiClient> _api;
    std::unique_ptr<AppSession> _session;
    std::unique_ptr<Repositories> _repos;
    std::unique_ptr<NotificationsService> _notifications;
    std::unique_ptr<UnreadCounts> _unread;
    std::unique_ptr<QuoteRequestsFlags> _quoteRequests;
    std::unique_ptr<MenuBadges> _badges;
    std::unique_ptr<SessionShell> _shell;
    std::unique_ptr<OfflineController> _offline;
    std::unique_ptr<MainWindow> _window;
    std::unique_ptr<PushHost> _pushHost;
    std::unique_ptr<WidgetDesktopWindow> _desktopWindow;
    std::unique_ptr<PanelHost> _panelHost;
    std::unique_ptr<OfflineDesktopSyncStatus> _syncStatus;
    std::unique_ptr<DesktopAppService> _desktop;
};

} // namespace pv
