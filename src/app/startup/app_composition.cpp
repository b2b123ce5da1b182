#include "app/startup/app_composition.h"

#include "app/main_window.h"
#include "app/startup/offline_desktop_sync_status.h"
#include "app/startup/push_tap_router.h"
#include "app/startup/session_shell.h"
#include "core/api/api_client.h"
#include "core/async/detach.h"
#include "core/async/exception_text.h"
#include "core/async/shared_task.h"
#include "core/badges/menu_badges.h"
#include "core/badges/quote_requests_flags.h"
#include "core/clock.h"
#include "core/counts/unread_counts.h"
#include "core/async_failure_log.h"
#include "core/log.h"
#include "core/session/app_session.h"
#include "core/update/app_update_service.h"
#include "data/repositories/repositories.h"
#include "offline/controller/offline_controller.h"
#include "offline/writes/offline_device_writer.h"
#include "platform/autostart/login_item.h"
#include "platform/autostart/xdg_autostart_login_item.h"
#include "platform/channels/method_channel.h"
#include "platform/notifications/desktop_notifier.h"
#include "platform/notifications/freedesktop_notifier.h"
#include "platform/notifications/tray_message_notifier.h"
#include "platform/panel/panel_host.h"
#include "platform/push/push_host.h"
#include "platform/tray/qt_tray_item.h"
#include "platform/tray/tray_item.h"
#include "services/desktop/desktop_app_service.h"
#include "services/desktop/desktop_window.h"
#include "services/notifications/notifications_service.h"
#include "services/push/push_service.h"
#include "ui/error_screen/pv_error_screen.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <qcoro/qcorosignal.h>

namespace pv {

PlatformBackends::PlatformBackends() = default;
PlatformBackends::PlatformBackends(PlatformBackends &&) noexcept = default;
PlatformBackends &PlatformBackends::operator=(PlatformBackends &&) noexcept = default;
PlatformBackends::~PlatformBackends() = default;

PlatformBackends PlatformBackends::system()
{
    PlatformBackends backends;
    backends.tray = std::make_unique<QtTrayItem>(QIcon::fromTheme(QStringLiteral("pelvaro"), QApplication::windowIcon()));
    backends.fallbackNotifier = std::make_unique<TrayMessageNotifier>(*backends.tray);
    backends.notifier = std::make_unique<FreedesktopNotifier>(backends.fallbackNotifier.get());
    backends.loginItem = std::make_unique<XdgAutostartLoginItem>();
    return backends;
}

namespace {

QCoro::Task<void> fireWhenDone(SharedTask<void> task, QPointer<Timer> deadline)
{
    try {
        auto waiting = task.wait();
        co_await std::move(waiting);
    } catch (...) {
        // The failure is read by the waiter.
    }
    if (deadline)
        emit deadline->timeout();
}

// True when `task` finished within `limit` of the clock's time; its failure
// is rethrown. After a time-out the task keeps running on its own.
QCoro::Task<bool> finishedWithin(SharedTask<void> task, std::chrono::milliseconds limit)
{
    if (!task.isDone()) {
        std::unique_ptr<Timer> deadline = Clock::instance().createTimer();
        deadline->setSingleShot(true);
        auto fired = qCoro(deadline.get(), &Timer::timeout);
        deadline->start(limit);
        detach(fireWhenDone(task, QPointer<Timer>(deadline.get())), QStringLiteral("start-up wait"));
        co_await std::move(fired);
    }
    if (!task.isDone())
        co_return false;
    auto waiting = task.wait();
    co_await std::move(waiting);
    co_return true;
}

// The panel channel's calls from the host that the library serves here; the
// rest are not implemented on this side yet.
QCoro::Task<Json> answerPanelCall(QPointer<DesktopAppService> desktop, MethodCall call)
{
    if (call.method == QLatin1String("desktopMenuAction")) {
        if (desktop && call.arguments.is_string()) {
            auto handling = desktop->handleMenuAction(QString::fromStdString(call.arguments.get<std::string>()));
            co_await std::move(handling);
        }
        co_return Json(nullptr);
    }
    throw MissingPluginException(panelChannelName(), call.method);
}

// The desktop notification of a completed first synchronisation: through the
// push service first, else straight to the desktop's notifications.
QCoro::Task<void> notifyOfflineSync(QPointer<DesktopNotifier> notifier, QString title, QString message)
{
    const QString id = QString::fromLatin1(OfflineController::kDesktopNotificationId);
    bool shown = false;
    try {
        auto showing = PushService::notifyLocal(message, id, title);
        shown = co_await std::move(showing);
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("app_composition: notifyOfflineSync"));
    }
    if (shown || !notifier)
        co_return;
    try {
        auto showing = notifier->show(id, title, message);
        co_await std::move(showing);
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("app_composition: notifyOfflineSync"));
    }
}

QCoro::Task<void> navigateLater(QPointer<MainWindow> window, QPointer<AppSession> session, QString location)
{
    // After the next frame and a further 400 ms; the session is read then.
    auto waiting = Clock::instance().sleep(AppComposition::kTapDelay);
    co_await std::move(waiting);
    if (window && session && session->state() == SessionState::signedIn)
        window->navigate(location);
}

} // namespace

AppComposition::AppComposition(const AppConfig &config, QSettings &settings, PlatformBackends platform,
                               QObject *parent)
    : QObject(parent)
    , _settings(settings)
    , _platform(std::move(platform))
{
    _api = std::make_unique<ApiClient>(config.apiBase);
    _session = std::make_unique<AppSession>(*_api);
    AppSession::provideAtRoot(_session.get());
    _repos = std::make_unique<Repositories>(*_api);
    Repositories::provideAtRoot(_repos.get());
    _notifications = std::make_unique<NotificationsService>(*_session);
    _notifications->setPreferenceStore(&_settings);
    _unread = std::make_unique<UnreadCounts>(*_session);
    _quoteRequests = std::make_unique<QuoteRequestsFlags>();
    _badges = std::make_unique<MenuBadges>(*_session, *_quoteRequests);
    _shell = std::make_unique<SessionShell>(*_session);
    _offline = std::make_unique<OfflineController>(*_api, *_session, *_shell);
    QPointer<DesktopNotifier> notifier(_platform.notifier.get());
    _offline->desktopNotify = [notifier](QString title, QString message) {
        return notifyOfflineSync(notifier, std::move(title), std::move(message));
    };
    // The badges follow the company the shell shows.
    connect(_shell.get(), &OfflineShell::changed, _badges.get(),
            [this] { _badges->setShop(_shell->currentShopId()); });

    _window = std::make_unique<MainWindow>();
    QPointer<MainWindow> window(_window.get());
    PvErrorScreen::goHome = [window] {
        if (window)
            window->goHome();
    };

    _pushHost = std::make_unique<PushHost>(*_platform.notifier, [window] {
        if (window)
            window->bringToFront();
    });
    _pushHost->bind();
    _desktopWindow = std::make_unique<WidgetDesktopWindow>(_window.get());
    QPointer<WidgetDesktopWindow> desktopWindow(_desktopWindow.get());
    _panelHost = std::make_unique<PanelHost>(*_platform.tray, *_platform.loginItem, [desktopWindow] {
        if (desktopWindow)
            desktopWindow->setPreventClose(false);
    });
    _panelHost->bind();

    _syncStatus = std::make_unique<OfflineDesktopSyncStatus>(*_offline);
    DesktopAppService::Callbacks callbacks;
    callbacks.navigate = [window](const QString &location) {
        if (window)
            window->navigate(location);
    };
    _desktop = std::make_unique<DesktopAppService>(*_session, *_notifications, _syncStatus.get(),
                                                   _desktopWindow.get(), callbacks);
    _desktop->setPreferenceStore(&_settings);
    _bindPanelChannel();

    QPointer<AppComposition> self(this);
    PushService::tapHandler = [self](const Json &payload) {
        if (self)
            self->onPushTap(payload);
    };
}

AppComposition::~AppComposition()
{
    PvErrorScreen::goHome = nullptr;
    PushService::tapHandler = nullptr;
    OfflineDeviceWriter::install(nullptr);
    MethodChannel(panelChannelName(), ChannelSide::Library).setMethodCallHandler(nullptr);
    _desktop->dispose();
    _offline->dispose();
    _badges->dispose();
}

void AppComposition::_bindPanelChannel()
{
    QPointer<DesktopAppService> desktop(_desktop.get());
    MethodChannel(panelChannelName(), ChannelSide::Library)
        .setMethodCallHandler([desktop](MethodCall call) { return answerPanelCall(desktop, std::move(call)); },
                              this);
}

QCoro::Task<void> AppComposition::start()
{
    QPointer<AppComposition> self(this);
    detach(_notifications->start(), QStringLiteral("notifications start"));
    detach(PushService::warmUp(), QStringLiteral("push warm-up"));
    _unread->start();
    _badges->start();
    _badges->setShop(_shell->currentShopId());

    // Repository writes take the offline road through the started controller.
    OfflineDeviceWriter::installForCurrentController();
    SharedTask<void> offlineStart(_offline->start());
    try {
        auto waiting = finishedWithin(offlineStart, kOfflineStartLimit);
        if (!co_await std::move(waiting))
            log::error(QStringLiteral("offline.start ignoré: time-out"));
    } catch (...) {
        log::error(QStringLiteral("offline.start ignoré: ") + exceptionText(std::current_exception()));
    }
    if (!self)
        co_return;
    detach(_session->restore(), QStringLiteral("session restore"));
    detach(_desktop->start(), QStringLiteral("desktop app"));
    detach(PushService::consumeTap(), QStringLiteral("push tap"));
}

void AppComposition::onPushTap(const Json &payload)
{
    _apply(routePushTap(payload));
}

void AppComposition::_apply(const PushTapAction &action)
{
    switch (action.kind) {
    case PushTapAction::Kind::checkUpdate:
        detach(AppUpdateService::instance().check(true), QStringLiteral("update check"));
        break;
    case PushTapAction::Kind::navigate:
        detach(navigateLater(QPointer<MainWindow>(_window.get()), QPointer<AppSession>(_session.get()),
                             action.location),
               QStringLiteral("push tap"));
        break;
    case PushTapAction::Kind::unsupported:
    case PushTapAction::Kind::nothing:
        break;
    }
}

} // namespace pv
