#include "app/startup/app_composition.h"
#include "core/links/web_addresses.h"
#include "core/login/web_sign_in.h"

#include "app/main_window.h"
#include "app/startup/offline_desktop_sync_status.h"
#include "app/shell/sidebar/sidebar_install.h"
#include "app/startup/push_tap_router.h"
#include "app/startup/bank_line_opener.h"
#include "app/startup/bank_link_watcher.h"
#include "app/startup/deep_link_router.h"
#include "app/startup/link_error_text.h"
#include "app/startup/lock_screen_syncs.h"
#include "app/startup/shop_alert_opener.h"
#include "app/onboarding/onboarding_gate.h"
#include "app/onboarding/onboarding_router_gates.h"
#include "app/routing/app_redirect.h"
#include "app/routing/app_routes.h"
#include "app/routing/coming_soon_title.h"
#include "app/navigation/sidebar_tree_controller.h"
#include "app/routing/discover_links.h"
#include "app/routing/router.h"
#include "app/notifications/floating_actions_bar.h"
#include "app/status/app_update_overlay.h"
#include "app/status/bank_setup_prompt.h"
#include "app/status/corner_pin.h"
#include "features/offline/register_offline.h"
#include "app/shell/shell_refresh_install.h"
#include "app/routing/router_gates.h"
#include "app/routing/splash_gate.h"
#include "app/panel/glance_bridge.h"
#include "app/shell/app_shell.h"
#include "app/status/app_status_gate.h"
#include "app/shell/page_host.h"
#include "app/shell/shell_controller.h"
#include "app/shell/shell_upward.h"
#include "app/startup/feature_registrations.h"
#include "features/demo/register_demo.h"
#include "features/legal_pages/register_legal_pages.h"
#include "core/api/api_client.h"
#include "core/async/detach.h"
#include "core/async/exception_text.h"
#include "core/async/shared_task.h"
#include "core/badges/menu_badges.h"
#include "core/badges/quote_requests_flags.h"
#include "core/badges/store_sav_flags.h"
#include "core/badges/teams_flags.h"
#include "core/clock.h"
#include "core/counts/unread_counts.h"
#include "core/async_failure_log.h"
#include "core/log.h"
#include "core/auth/sensitive_auth.h"
#include "core/bank/bank_sync_events.h"
#include "core/presence/app_presence.h"
#include "core/process/process_state.h"
#include "core/session/app_session.h"
#include "core/session/company_caches.h"
#include "core/status/app_status_service.h"
#include "core/update/app_update_service.h"
#include "data/repositories/bank_repository.h"
#include "data/repositories/repositories.h"
#include "offline/controller/offline_controller.h"
#include "offline/crypto/biometric_gate.h"
#include "offline/writes/offline_device_writer.h"
#include "platform/autostart/login_item.h"
#include "platform/deep_links/deep_link_listener.h"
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
#include "ui/navigation/document_form_shell.h"
#include "ui/error_screen/pv_error_screen.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"
#include "ui/navigation/overlay_counters.h"
#include "ui/navigation/page_registry.h"
#include "ui/navigation/pv_deferred.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QRegularExpression>
#include <QTimer>
#include <qcoro/qcorosignal.h>

namespace pv {

PlatformBackends::PlatformBackends() = default;
PlatformBackends::PlatformBackends(PlatformBackends &&) noexcept = default;
PlatformBackends &PlatformBackends::operator=(PlatformBackends &&) noexcept = default;
PlatformBackends::~PlatformBackends() = default;

StartupUpward::StartupUpward() = default;
StartupUpward::StartupUpward(StartupUpward &&) noexcept = default;
StartupUpward &StartupUpward::operator=(StartupUpward &&) noexcept = default;
StartupUpward::~StartupUpward() = default;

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

QCoro::Task<void> switchShopOf(QPointer<ShellController> shell, qint64 id)
{
    if (shell)
        co_await shell->switchShop(id);
}

QCoro::Task<void> menuActionOf(QPointer<DesktopAppService> desktop, QString key)
{
    if (desktop)
        co_await desktop->handleMenuAction(key);
}

// The notification centre's routing of a payload, else the list.
QCoro::Task<void> openNotificationOr(QPointer<MainWindow> window,
                                     std::function<QCoro::Task<bool>(Json)> payloads, Json payload)
{
    bool opened = false;
    if (payloads && window)
        opened = co_await payloads(std::move(payload));
    if (!opened && window)
        window->navigate(QStringLiteral("/notifications"));
}

// A tapped notification's payload, after the next frame and a further 400 ms,
// when signed in.
QCoro::Task<void> openPayloadLater(QPointer<MainWindow> window, QPointer<AppSession> session,
                                   std::function<QCoro::Task<bool>(Json)> payloads, Json payload)
{
    auto waiting = Clock::instance().sleep(AppComposition::kTapDelay);
    co_await std::move(waiting);
    if (payloads && window && session && session->state() == SessionState::signedIn)
        co_await payloads(std::move(payload));
}

QCoro::Task<void> navigateLater(QPointer<MainWindow> window, QPointer<AppSession> session, QString location)
{
    // After the next frame and a further 400 ms; the session is read then.
    auto waiting = Clock::instance().sleep(AppComposition::kTapDelay);
    co_await std::move(waiting);
    if (window && session && session->state() == SessionState::signedIn)
        window->navigate(location);
}

// The web application's base defaults to the API's own origin; a stored
// address that is neither https nor loopback http is refused (and logged).
void configureWebAddresses(const QSettings &settings, const QString &apiBase)
{
    const QString web = settings.value(QStringLiteral("pv_web_base")).toString();
    if (!WebAddresses::setWebBase(web.isEmpty() ? WebAddresses::webBaseOfApi(QUrl(apiBase)) : QUrl(web)))
        log::error(QStringLiteral("adresse web refusée (https uniquement)"));
    const QString site = settings.value(QStringLiteral("pv_public_site_base"), QStringLiteral("https://pelvaro.be")).toString();
    if (!WebAddresses::setPublicSiteBase(QUrl(site)))
        log::error(QStringLiteral("adresse du site public refusée (https uniquement)"));
    const QString publicApi = settings.value(QStringLiteral("pv_public_api_host")).toString();
    if (!publicApi.isEmpty() && !WebAddresses::setPublicApiHost(QUrl(publicApi)))
        log::error(QStringLiteral("hôte de l'API publique refusé (https uniquement)"));
}

} // namespace

AppComposition::AppComposition(const AppConfig &config, QSettings &settings, PlatformBackends platform,
                               StartupUpward upward, QObject *parent)
    : QObject(parent)
    , _settings(settings)
    , _platform(std::move(platform))
    , _upward(std::move(upward))
{
    if (!_upward.gates)
        _upward.gates = std::make_unique<RouterGates>();
    if (!_upward.bankLinkWatch)
        _upward.bankLinkWatch = std::make_unique<BankLinkWatcher>();
    if (!_upward.lockScreenCaches)
        _upward.lockScreenCaches = std::make_unique<LockScreenCaches>();
    _update = _upward.updateService ? _upward.updateService : &AppUpdateService::instance();
    _api = std::make_unique<ApiClient>(config.apiBase);
    configureWebAddresses(settings, config.apiBase);
    legal_pages::setLegalStartAddress(config.startAddress);
    _session = std::make_unique<AppSession>(*_api);
    AppSession::provideAtRoot(_session.get());
    _repos = std::make_unique<Repositories>(*_api);
    Repositories::provideAtRoot(_repos.get());
    // The registry's caches leave with every company switch and sign-out.
    Repositories *repos = _repos.get();
    CompanyCaches::add(this, [repos] { repos->clearCaches(); });
    _notifications = std::make_unique<NotificationsService>(*_session);
    _notifications->setPreferenceStore(&_settings);
    _unread = std::make_unique<UnreadCounts>(*_session);
    _storeSav = std::make_unique<StoreSavFlags>();
    _quoteRequests = std::make_unique<QuoteRequestsFlags>();
    _teams = std::make_unique<TeamsFlags>();
    _badges = std::make_unique<MenuBadges>(*_session, *_quoteRequests);
    _shell = std::make_unique<ShellController>(ShellController::Deps{*_repos, *_session, *_storeSav, *_quoteRequests,
                                                                       *_teams, &_settings, _upward.shell.get()});
    _offline = std::make_unique<OfflineController>(*_api, *_session, *_shell);
    installShellRefresh(*_shell);
    {
        QPointer<ShellController> shell(_shell.get());
        auto &forms = DocumentFormShell::instance();
        forms.begin = [shell] { if (shell) shell->beginDocumentForm(); };
        forms.end = [shell] { if (shell) shell->endDocumentForm(); };
        forms.setPreview = [shell](bool on) { if (shell) shell->setDocumentPreview(on); };
    }
    QPointer<DesktopNotifier> notifier(_platform.notifier.get());
    _offline->desktopNotify = [notifier](QString title, QString message) {
        return notifyOfflineSync(notifier, std::move(title), std::move(message));
    };
    // The badges follow the company the shell shows.
    connect(_shell.get(), &OfflineShell::changed, _badges.get(),
            [this] { _badges->setShop(_shell->currentShopId()); });

    _status = std::make_unique<AppStatusService>();
    _pages = std::make_unique<PageRegistry>();
    registerFeaturePages(*_pages);
    _window = std::make_unique<MainWindow>();
    QPointer<MainWindow> window(_window.get());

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
    _createPanelBridge();

    _installHooks();

    // A signed-out user leaves no company or user data in the process.
    connect(_session.get(), &AppSession::changed, this, [this] {
        if (_session->state() == SessionState::signedOut)
            ProcessState::resetSession();
    });
}

void AppComposition::_installHooks()
{
    // Unlocking a stored offline session asks the device's local
    // authentication; where none exists the gate refuses with its reason.
    AppSession::localAuthentication = []() { return BiometricGate::authenticate(); };
    // The terms gate leaves the demonstration account alone.
    // The demonstration e-mail is read later in the start-up: asked at each check.
    legal_pages::setLegalDemoCheck([self = QPointer<AppComposition>(this)] {
        return self && self->_session && isDemoUser(*self->_session, self->_demoEmail);
    });
    QPointer<MainWindow> window(_window.get());
    PvErrorScreen::goHome = [window] {
        if (window)
            window->goHome();
    };
    QPointer<AppComposition> self(this);
    PushService::tapHandler = [self](const Json &payload) {
        if (self)
            self->onPushTap(payload);
    };
}

AppComposition::~AppComposition()
{
    // Every process-wide hook, current instance and cache goes in one step,
    // whoever installed it (the offline writer is installed by start()).
    ProcessState::resetAll();
    MethodChannel(panelChannelName(), ChannelSide::Library).setMethodCallHandler(nullptr);
    _desktop->dispose();
    _offline->dispose();
    _badges->dispose();
    _status->dispose();
    _window->setRouter(nullptr);
    _bridge.reset();
}

void AppComposition::_createPanelBridge()
{
    QPointer<ShellController> shell(_shell.get());
    QPointer<MainWindow> window(_window.get());
    QPointer<DesktopAppService> desktop(_desktop.get());
    GlanceBridge::Inputs in;
    in.shell = _shell.get();
    in.currentShopId = [shell] { return shell ? shell->currentShopId() : std::nullopt; };
    in.shops = [shell] {
        QList<GlanceShop> shops;
        if (!shell || !shell->profile())
            return shops;
        for (const Shop &shop : shell->profile()->shops) {
            const Json legal = shop.raw["legal_form"];
            std::optional<QString> legalForm;
            if (legal.is_string())
                legalForm = QString::fromStdString(legal.get<std::string>());
            else if (!legal.is_null())
                legalForm = QString::fromStdString(legal.dump());
            shops.append(GlanceShop{shop.id, shop.name, shop.iconUrl ? shop.iconUrl : shop.logoUrl, legalForm});
        }
        return shops;
    };
    in.languageCode = [shell] { return shell ? shell->languageCode() : QStringLiteral("fr"); };
    in.go = [window](const QString &location) {
        if (window)
            window->navigate(location);
    };
    in.currentLocation = [window] { return window ? window->location() : QString(); };
    in.openAssistant = [shell] {
        if (shell)
            shell->openIntelligence();
    };
    in.switchShop = [shell](qint64 id) { return switchShopOf(shell, id); };
    in.showLinkError = [shell, window] {
        if (window)
            PvToast::show(window, linkErrorText(shell ? shell->languageCode() : QString()),
                          PvToastOptions{.type = PvToastType::error});
    };
    QPointer<AppSession> session(_session.get());
    in.openAlert = [window, shell, session](QString kind) -> QCoro::Task<void> {
        return openPanelShopAlert(QPointer<QWidget>(window.data()), shell, session, std::move(kind),
                                  [window](const QString &location) {
                                      if (window)
                                          window->navigate(location);
                                  });
    };
    // The notification centre's own routing arrives with its unit: until then
    // a notification opens the list.
    in.openNotification = [window, payloads = _upward.openNotificationPayload](Json payload) {
        return openNotificationOr(window, payloads, std::move(payload));
    };
    in.openVoice = _upward.openVoice;
    Repositories *repos = _repos.get();
    in.openBankTransaction = [repos, window, sheet = _upward.showBankJustifySheet](qint64 id) {
        return openBankLine(*repos->bank, id, QPointer<QWidget>(window.data()), sheet);
    };
    RouterGates *gates = _upward.gates.get();
    in.appLock = gates;
    in.appLockActive = [gates] { return gates->appLockHasCode() || gates->biometricUnlock(); };
    in.desktopMenuAction = [desktop](QString key) { return menuActionOf(desktop, std::move(key)); };
    _bridge = std::make_unique<GlanceBridge>(*_session, std::move(in));
}

QCoro::Task<void> AppComposition::start()
{
    QPointer<AppComposition> self(this);
    // The first service-status check holds the splash page (with 1.5 s at least).
    _status->start(_api->baseUrl());
    _splash = std::make_unique<SplashGate>(_status->firstCheck());
    detach(_notifications->start(), QStringLiteral("notifications start"));
    detach(PushService::warmUp(), QStringLiteral("push warm-up"));
    _unread->start();
    _badges->start();
    _badges->setShop(_shell->currentShopId());

    // Repository writes take the offline road through the started controller.
    OfflineDeviceWriter::installForCurrentController();
    SharedTask<void> offlineStart(_upward.offlineStart ? _upward.offlineStart() : _offline->start());
    try {
        auto waiting = finishedWithin(offlineStart, kOfflineStartLimit);
        if (!co_await std::move(waiting))
            log::error(QStringLiteral("offline.start ignoré: time-out"));
    } catch (...) {
        log::error(QStringLiteral("offline.start ignoré: ") + exceptionText(std::current_exception()));
    }
    if (!self)
        co_return;
    if (_upward.appLockLoad) {
        SharedTask<void> appLock(_upward.appLockLoad());
        try {
            auto waiting = finishedWithin(appLock, kAppLockLoadLimit);
            if (!co_await std::move(waiting))
                log::error(QStringLiteral("appLock.load ignoré: time-out"));
        } catch (...) {
            log::error(QStringLiteral("appLock.load ignoré: ") + exceptionText(std::current_exception()));
        }
        if (!self)
            co_return;
    }
    if (_upward.confirmSensitive)
        SensitiveAuth::confirm = _upward.confirmSensitive;
    detach(_session->restore(), QStringLiteral("session restore"));
    detach(_shell->load(), QStringLiteral("shell load"));
    _demoEmail = demo::runtimeDemoEmail(&_settings);
    _lockSyncs = std::make_unique<LockScreenSyncs>(*_session, *_shell, *_upward.gates, *_upward.lockScreenCaches,
                                                   _demoEmail);
    try {
        _update->setPreferenceStore(&_settings);
        _update->start(*_api);
    } catch (...) {
        log::error(QStringLiteral("PVERR app update start: ") + exceptionText(std::current_exception()));
    }
    _createOnboardingGate();
    _buildRouter();
    Router *router = _router.get();
    demo::installDemo({.window = _window.get(),
                       .go = [router](const QString &location) { router->go(location); },
                       .location = [router] { return router->currentLocation(); },
                       .prefs = &_settings});
    _bridge->start();
    _installTreeRelease();
    detach(_desktop->start(), QStringLiteral("desktop app"));
    _startBankLinkWatch();
    // The link that launched the application, then every later one.
    if (DeepLinkListener *links = _platform.deepLinks.get()) {
        if (const std::optional<QUrl> first = links->takeInitialLink())
            handleDeepLink(*first);
        connect(links, &DeepLinkListener::linkReceived, this, &AppComposition::handleDeepLink);
    }
    detach(PushService::consumeTap(), QStringLiteral("push tap"));
    // Page modules load in the background, one after the other.
    for (const QString &module : AppRoutes::deferredModules()) {
        if (const ModuleLoader *loader = _pages->module(module))
            PvDeferred::registerModule(module, *loader);
    }
    detach(PvDeferred::preloadAll(), QStringLiteral("page modules"));
    _showRoot();
}

void AppComposition::_createOnboardingGate()
{
    OnboardingGate::Config config;
    config.preferences = &_settings;
    config.demoEmail = _demoEmail;
    const QString relay = _settings.value(QString::fromLatin1(OnboardingGate::kRelayDomainKey)).toString();
    if (!relay.isEmpty())
        config.relayDomain = relay;
    _onboarding = std::make_unique<OnboardingGate>(*_session, *_shell, std::move(config));
    RouterGates *lock = _upward.gates.get();
    _onboarding->onWelcomeFinished = [lock] {
        if (lock->appLockLocked() && !lock->lockPolicyActive())
            lock->unlockAppLock();
    };
    _onboarding->onWelcomeFinishedLater = _upward.onCompanyReady;
    // The onboarding page arrives with its own unit: until it is registered
    // the gate decides its step but holds nobody back on a page that could
    // not let them through.
    const bool holdsBack = _pages->page(QStringLiteral("/onboarding")) != nullptr;
    _routerGates = std::make_unique<OnboardingRouterGates>(*_upward.gates, *_onboarding, holdsBack);
}

void AppComposition::_installTreeRelease()
{
    QPointer<MainWindow> window(_window.get());
    AppPresence::canReleaseTree = [window] {
        if (!window)
            return true;
        static const QRegularExpression form(QStringLiteral("/(create|edit)(/|$)"));
        const QString path = QUrl(window->location()).path();
        if (form.match(path).hasMatch())
            return false;
        // Something open over the pages (a dialog, a sheet) keeps them.
        PvOverlayHost *host = PvOverlayHost::of(window);
        return !(host && !host->entries().isEmpty());
    };
    // The released screens' caches go with them (every company cache, the
    // repositories' included); they fill again when the pages come back.
    AppPresence::onTreeRelease = [] { CompanyCaches::clearAll(); };
}

void AppComposition::_startBankLinkWatch()
{
    BankLinkWatcher *watch = _upward.bankLinkWatch.get();
    QPointer<MainWindow> window(_window.get());
    watch->setPresenter([window](const BankLinkOutcome &outcome) {
        return presentBankLinkOutcome(window, outcome);
    });
    BankLinkWatcher::setInstance(watch);
    connect(watch, &BankLinkWatcher::changed, this, [this] {
        detach(_badges->refresh(), QStringLiteral("menu badges"));
        detach(_shell->refreshBankStatus(), QStringLiteral("bank status"));
        BankSyncEvents::markSynced();
    });
    connect(_shell.get(), &ShellController::changed, watch, [this, watch] { watch->setShop(_shell->currentShopId()); });
    connect(_session.get(), &AppSession::changed, watch, &BankLinkWatcher::sessionChanged);
    watch->start();
}

void AppComposition::_buildRouter()
{
    _router = buildAppRouter(*_session, *_splash, *_routerGates, _demoEmail);
    _window->setRouter(_router.get());
}

void AppComposition::_showRoot()
{
    _pageHost = new PageHost(*_router, *_pages);
    QPointer<ShellController> titleShell(_shell.get());
    _pageHost->setPlaceholderTitle([titleShell](const QString &location) {
        const SidebarModelPtr model = titleShell ? titleShell->tree().model() : nullptr;
        return comingSoonTitle(location, model.get());
    });
    _frame = new AppShell(*_shell, _pageHost);
    // The demo banner tops the framed pages while demo mode is on.
    _frame->setTopBannerFactory([](bool compact, QWidget *parent) { return demo::makeDemoBanner(compact, parent); });
    QPointer<AppShell> shellFrame(_frame);
    demo::followDemoMode(_frame, [shellFrame] {
        if (shellFrame)
            shellFrame->refreshTopBanner();
    });
    QPointer<Router> router(_router.get());
    auto go = [router](const QString &location) {
        if (router)
            router->go(location);
    };
    QPointer<AppShell> frame(_frame);
    // The actions bar hangs from the top in the desktop layouts, except on the messenger.
    auto *bar = new FloatingActionsBar(*_shell, go, _frame->content());
    auto *barPin = new CornerPin(bar, _frame->content(), 0, Qt::AlignTop | Qt::AlignHCenter, [router, frame](int width) {
        return width >= 768 && frame && frame->framed() && router
               && !router->currentLocation().startsWith(QLatin1String("/messenger"));
    });
    offline::attachOfflineNotices(_frame, go);
    // What the update check knows, above the pages.
    new AppUpdateOverlay(*_update, go, _frame);
    // The bank invitation follows the shell's moves and changes.
    QPointer<AppSession> session(_session.get());
    const QString demoEmail = _demoEmail;
    auto *prompter = new BankSetupPrompter(*_shell, _frame, [session, demoEmail] {
        return session && isDemoUser(*session, demoEmail);
    }, go, {}, _frame);
    prompter->setHeldBack([] { return legal_pages::legalGateBusy(); });
    connect(_shell.get(), &ShellController::changed, prompter, [prompter, router] {
        if (router)
            prompter->maybePrompt(router->currentLocation());
    });
    connect(_router.get(), &Router::locationChanged, prompter, [prompter](const QString &location) {
        prompter->maybePrompt(location);
    });
    // After the frame has followed the move.
    connect(_router.get(), &Router::locationChanged, barPin, [barPin] {
        QTimer::singleShot(0, barPin, [barPin] { barPin->place(); });
    });
    installShellNavigation(*_frame, *_shell, *_router, *_pageHost, *_api, &_settings);
    // A page tree released in the background leaves an empty page area and
    // is built again from the router's location on return.
    QPointer<PageHost> pageHost(_pageHost);
    connect(&AppPresence::instance(), &AppPresence::treeReleasedChanged, _pageHost, [pageHost](bool released) {
        if (pageHost)
            pageHost->setReleased(released);
    });
    QPointer<SplashGate> splash(_splash.get());
    _gate = new AppStatusGate(_frame, *_status, *_update,
                              [splash] { return splash && splash->ready(); }, _splash.get());
    _window->setCentralWidget(_gate);
    PvOverlayCounters::instance().observe(PvOverlayHost::of(_window.get()));
    _rootShown = true;
    emit rootViewShown();
}

void AppComposition::handleDeepLink(const QUrl &link)
{
    DeepLinkOwners owners;
    owners.assistantLogin = _upward.assistantLogin;
    BankLinkWatcher *watch = _upward.bankLinkWatch.get();
    owners.bankReturn = [watch](const QUrl &url) { return watch->matchesReturn(url); };
    owners.integrationReturn = _upward.integrationReturnMatches;
    const DeepLinkAction action = routeDeepLink(link, owners);
    QPointer<MainWindow> window(_window.get());
    QPointer<AppSession> session(_session.get());
    switch (action.kind) {
    case DeepLinkAction::Kind::assistantLogin:
        QTimer::singleShot(0, this, [window, location = action.location] {
            if (window)
                window->navigate(location);
        });
        break;
    case DeepLinkAction::Kind::bankReturn:
        watch->handleReturn(link);
        break;
    case DeepLinkAction::Kind::integrationReturn:
        if (_upward.addIntegrationReturn)
            _upward.addIntegrationReturn(link);
        break;
    case DeepLinkAction::Kind::signIn:
        // Taken only for a sign-in this application started and whose
        // one-time state the link carries; never while signed in.
        if (_session->state() != SessionState::signedIn)
            detach(WebSignIn::adoptLink(*_session, link), QStringLiteral("web sign-in"));
        break;
    case DeepLinkAction::Kind::onboardingReturn:
        if (_onboarding)
            _onboarding->handleWebReturn(link);
        break;
    case DeepLinkAction::Kind::discover:
        QTimer::singleShot(0, this, [window, session, location = action.location] {
            if (window && session && session->state() == SessionState::signedIn)
                window->navigate(location);
        });
        break;
    case DeepLinkAction::Kind::nothing:
        break;
    }
}

void AppComposition::onPushTap(const Json &payload)
{
    const PushTapAction action = routePushTap(payload);
    if (action.kind == PushTapAction::Kind::openPayload) {
        detach(openPayloadLater(QPointer<MainWindow>(_window.get()), QPointer<AppSession>(_session.get()),
                                _upward.openNotificationPayload, payload),
               QStringLiteral("push tap"));
        return;
    }
    _apply(action);
}

void AppComposition::_apply(const PushTapAction &action)
{
    switch (action.kind) {
    case PushTapAction::Kind::checkUpdate:
        detach(_update->check(true), QStringLiteral("update check"));
        break;
    case PushTapAction::Kind::navigate:
        detach(navigateLater(QPointer<MainWindow>(_window.get()), QPointer<AppSession>(_session.get()),
                             action.location),
               QStringLiteral("push tap"));
        break;
    case PushTapAction::Kind::openPayload:
    case PushTapAction::Kind::unsupported:
    case PushTapAction::Kind::nothing:
        break;
    }
}

} // namespace pv
