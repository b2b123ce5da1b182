#include "platform/autostart/xdg_autostart_login_item.h"
#include "platform/channels/method_channel.h"
#include "platform/panel/panel_host.h"
#include "platform/tray/fake_tray_item.h"
#include "services/desktop/desktop_app_service.h"
#include "services/desktop/desktop_settings_panel.h"
#include "services/desktop/desktop_sync_status.h"
#include "services/desktop/desktop_window.h"
#include "services/notifications/notifications_service.h"
#include "services/push/push_service.h"
#include "support/fake_clock.h"
#include "support/signed_in_session.h"

#include <QFile>
#include <QLabel>
#include <QTest>

#include "ui/components/button.h"
#include "ui/components/toggles.h"

namespace pv::test {

namespace {

class FakeWindow final : public DesktopWindow
{
    Q_OBJECT
public:
    bool prevent = false;
    bool visible = true;
    bool destroyed = false;
    void setUp() override {}
    void setPreventClose(bool value) override { prevent = value; }
    void show() override { visible = true; }
    void hide() override { visible = false; }
    void destroy() override { destroyed = true; }
    void close()
    {
        if (prevent)
            emit closeRequested();
        else
            destroyed = true;
    }
};

class FakeSync final : public DesktopSyncStatus
{
    Q_OBJECT
public:
    bool isRunning = false;
    std::optional<double> ratio;
    bool isOffline = false;
    bool errorPhase = false;
    QString error;
    bool available = false;
    std::optional<QDateTime> lastIncremental;
    // What the next immediate sync ends in.
    bool endsInError = false;
    int syncs = 0;
    bool running() const override { return isRunning; }
    std::optional<double> progress() const override { return ratio; }
    bool offline() const override { return isOffline; }
    bool inErrorPhase() const override { return errorPhase; }
    QString errorText() const override { return error; }
    std::optional<QDateTime> lastIncrementalAt() const override { return lastIncremental; }
    std::optional<QDateTime> lastFullAt() const override { return std::nullopt; }
    bool canSyncNow() const override { return available; }
    QCoro::Task<void> syncNow() override
    {
        ++syncs;
        isRunning = true;
        emit changed();
        auto waiting = Clock::instance().sleep(std::chrono::seconds(5));
        co_await std::move(waiting);
        isRunning = false;
        errorPhase = endsInError;
        error = endsInError ? QStringLiteral("Le serveur ne répond pas.") : QString();
        if (!endsInError)
            lastIncremental = Clock::instance().now();
        emit changed();
    }
};

} // namespace

// The desktop service against the real host side of the panel channel: the
// status item's menu in a recording tray, launch at login as an XDG entry in
// a temporary configuration folder.
class DesktopAppServiceTest : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        ASSERT_TRUE(config.isValid());
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        PushService::reset();
        resetMethodChannels();
        loginItem = std::make_unique<XdgAutostartLoginItem>(QStringLiteral("/opt/pelvaro/bin/pelvaro"));
        host = std::make_unique<PanelHost>(tray, *loginItem, [] {});
        host->bind();
        notifications = std::make_unique<NotificationsService>(*session);
        notifications->setPreferenceStore(prefs.get());
        // The library's side of the panel channel hands menu actions over.
        MethodChannel(panelChannelName(), ChannelSide::Library)
            .setMethodCallHandler([](MethodCall call) -> QCoro::Task<Json> {
                if (call.method == QLatin1String("desktopMenuAction") && DesktopAppService::running()) {
                    auto handling = DesktopAppService::running()->handleMenuAction(
                        QString::fromStdString(call.arguments.get<std::string>()));
                    co_await std::move(handling);
                }
                co_return Json(nullptr);
            });
    }
    void TearDown() override
    {
        service.reset();
        notifications.reset();
        host.reset();
        qputenv("XDG_CONFIG_HOME", savedConfig);
        SignedInFixture::TearDown();
    }
    // A host of the panel channel answering `loginState`, whose first
    // `failingMenus` menus fail; it records the menus it shows.
    void bindScriptedHost(QString loginState, int failingMenus = 0)
    {
        scriptedLoginState = std::move(loginState);
        scriptedFailingMenus = failingMenus;
        MethodChannel(panelChannelName(), ChannelSide::Host).setMethodCallHandler([this](MethodCall call) {
            return scriptedAnswer(std::move(call));
        });
    }
    QCoro::Task<Json> scriptedAnswer(MethodCall call)
    {
        if (call.method == QLatin1String("loginItemStatus") || call.method == QLatin1String("setLoginItem"))
            co_return Json(scriptedLoginState.toStdString());
        if (call.method == QLatin1String("setDesktopMenu")) {
            if (++menuCalls <= scriptedFailingMenus)
                throw PlatformException(QStringLiteral("menu"), QStringLiteral("status item gone"));
            tray.setMenu(TrayMenuItem::itemsFromJson(call.arguments["items"]));
        }
        co_return Json(nullptr);
    }
    void makeService()
    {
        DesktopAppService::Callbacks callbacks;
        callbacks.navigate = [this](const QString &location) { navigated.append(location); };
        callbacks.refreshGlance = [this]() -> QCoro::Task<void> {
            ++glanceRefreshes;
            co_return;
        };
        service = std::make_unique<DesktopAppService>(*session, *notifications, &sync, &window, callbacks);
        service->setPreferenceStore(prefs.get());
    }
    // Lets the debounced menu reach the tray.
    bool flushMenu()
    {
        const int before = tray.menuUpdates;
        clock.advance(DesktopAppService::kMenuDebounce);
        return QTest::qWaitFor([&] { return tray.menuUpdates > before; }, 5000);
    }
    QStringList menuKeys() const
    {
        QStringList keys;
        for (const TrayMenuItem &item : tray.items)
            keys.append(item.isSeparator() ? QStringLiteral("-") : item.key);
        return keys;
    }
    const TrayMenuItem *menuItem(const QString &key) const
    {
        for (const TrayMenuItem &item : tray.items) {
            if (item.key == key)
                return &item;
        }
        return nullptr;
    }

    FakeClock clock;
    QTemporaryDir config;
    QByteArray savedConfig;
    FakeTrayItem tray;
    FakeWindow window;
    FakeSync sync;
    std::unique_ptr<XdgAutostartLoginItem> loginItem;
    std::unique_ptr<PanelHost> host;
    std::unique_ptr<NotificationsService> notifications;
    std::unique_ptr<DesktopAppService> service;
    QStringList navigated;
    int glanceRefreshes = 0;
    int menuCalls = 0;
    QString scriptedLoginState;
    int scriptedFailingMenus = 0;
};

TEST_F(DesktopAppServiceTest, TheLoginItemIsWrittenOnceAndSwitchedFromTheMenu)
{
    makeService();
    runTask(service->start());
    EXPECT_EQ(service->launchAtLogin(), LaunchAtLoginState::enabled);
    QFile entry(loginItem->entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains("Exec=\"/opt/pelvaro/bin/pelvaro\" --background\n"));
    entry.close();

    ASSERT_TRUE(flushMenu());
    EXPECT_EQ(menuKeys(), (QStringList{"sync_status", "sync_now", "-", "notifications", "launch_at_login", "-",
                                       "settings", "quit"}));
    ASSERT_TRUE(menuItem("launch_at_login"));
    EXPECT_TRUE(menuItem("launch_at_login")->checked);
    EXPECT_TRUE(menuItem("launch_at_login")->isCheckBox());

    // The user switches it off from the status item's menu.
    tray.choose("launch_at_login");
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->launchAtLogin() == LaunchAtLoginState::disabled; }, 5000));
    EXPECT_FALSE(QFile::exists(loginItem->entryPath()));
    ASSERT_TRUE(flushMenu());
    EXPECT_FALSE(menuItem("launch_at_login")->checked);

    // A later start keeps the user's choice.
    service.reset();
    makeService();
    runTask(service->start());
    EXPECT_EQ(service->launchAtLogin(), LaunchAtLoginState::disabled);
    EXPECT_FALSE(QFile::exists(loginItem->entryPath()));
}

TEST_F(DesktopAppServiceTest, MenuUpdatesAreDebouncedAndNeverSentTwiceUnchanged)
{
    prefs->setValue(DesktopAppService::kLoginItemDefaultKey, true);
    makeService();
    runTask(service->start());
    ASSERT_TRUE(flushMenu());
    EXPECT_EQ(tray.menuUpdates, 1);
    EXPECT_EQ(menuItem("sync_status")->label, "Synchronisation : non connecté");
    EXPECT_FALSE(menuItem("sync_status")->enabled);
    EXPECT_FALSE(menuItem("sync_now")->enabled);

    runTask(notifications->setEnabled(false));
    runTask(notifications->setEnabled(true));
    runTask(notifications->setEnabled(false));
    ASSERT_TRUE(flushMenu());
    EXPECT_EQ(tray.menuUpdates, 2);
    EXPECT_FALSE(menuItem("notifications")->checked);
    clock.advance(DesktopAppService::kClockInterval); // the clock tick: an identical menu is not sent
    clock.advance(DesktopAppService::kMenuDebounce);
    processEvents();
    EXPECT_EQ(tray.menuUpdates, 2);
}

TEST_F(DesktopAppServiceTest, AFailedMenuIsSentAgainAndAnUnknownLoginStateHidesItsEntry)
{
    bindScriptedHost(QStringLiteral("maybe"), 1);
    makeService();
    runTask(service->start());
    EXPECT_EQ(service->launchAtLogin(), LaunchAtLoginState::unsupported);
    // The first start's switch-on is kept for a desktop that has login items.
    EXPECT_FALSE(prefs->contains(DesktopAppService::kLoginItemDefaultKey));
    clock.advance(DesktopAppService::kMenuDebounce);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menuCalls == 1; }, 5000));
    processEvents();
    EXPECT_TRUE(service->lastMenuSignature().isEmpty()); // the failed send is forgotten
    EXPECT_EQ(tray.menuUpdates, 0);

    // The clock tick builds the very same menu: it goes out this time.
    clock.advance(DesktopAppService::kClockInterval);
    clock.advance(DesktopAppService::kMenuDebounce);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray.menuUpdates == 1; }, 5000));
    EXPECT_EQ(menuCalls, 2);
    EXPECT_EQ(menuKeys(), (QStringList{"sync_status", "sync_now", "-", "notifications", "-", "settings", "quit"}));
    runTask(service->setLaunchAtLogin(true)); // nothing to switch
    EXPECT_EQ(service->launchAtLogin(), LaunchAtLoginState::unsupported);
}

TEST_F(DesktopAppServiceTest, SyncNowRunsItsRefreshesOnceAndReportsTheEnginesError)
{
    prefs->setValue(DesktopAppService::kLoginItemDefaultKey, true);
    server.addRoute("GET", "/notifications", [](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"data", Json::array()}});
    });
    route("GET", "/security/login-alerts", Json{{"data", Json::array()}});
    sync.available = true;
    sync.endsInError = true;
    makeService();
    runTask(service->syncNow()); // signed out: nothing
    EXPECT_EQ(sync.syncs, 0);
    signIn();
    runTask(service->start());
    ASSERT_TRUE(flushMenu());

    auto first = service->syncNow();
    auto second = service->syncNow(); // while one runs: dropped
    EXPECT_TRUE(service->syncBusy());
    EXPECT_EQ(service->syncStatusText(), "Synchronisation en cours…");
    ASSERT_TRUE(flushMenu());
    EXPECT_FALSE(menuItem("sync_now")->enabled);
    clock.advance(std::chrono::seconds(5));
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_EQ(sync.syncs, 1);
    EXPECT_EQ(glanceRefreshes, 1);
    EXPECT_GE(requests("GET", "/notifications"), 1u);
    EXPECT_FALSE(service->syncBusy());
    EXPECT_EQ(service->syncError(), std::optional<QString>("Le serveur ne répond pas."));
    EXPECT_EQ(service->syncStatusText(), "Erreur de synchronisation");

    // A clean run clears the error; the status tells the time of the last sync.
    sync.endsInError = false;
    auto clean = service->syncNow();
    clock.advance(std::chrono::seconds(5));
    runTask(std::move(clean));
    EXPECT_FALSE(service->syncError());
    EXPECT_EQ(service->syncStatusText(), "Dernière synchro : à l’instant");
}

TEST_F(DesktopAppServiceTest, TheSettingsSectionFollowsTheService)
{
    // Without a running desktop service the section says where it lives.
    std::unique_ptr<QWidget> note(DesktopSettingsPanel::section());
    ASSERT_TRUE(qobject_cast<QLabel *>(note.get()));
    EXPECT_EQ(qobject_cast<QLabel *>(note.get())->text(), "Disponible dans l’app Pelvaro pour ordinateur.");

    makeService();
    runTask(service->start());
    std::unique_ptr<QWidget> section(DesktopSettingsPanel::section());
    auto *panel = qobject_cast<DesktopSettingsPanel *>(section.get());
    ASSERT_TRUE(panel);
    panel->resize(640, 480);
    panel->show();
    EXPECT_EQ(panel->statusLabel()->text(), "Synchronisation : non connecté");
    EXPECT_FALSE(panel->syncButton()->isActive());
    EXPECT_TRUE(panel->launchSwitch()->value()); // switched on by the first start
    EXPECT_TRUE(panel->launchSwitch()->isActive());
    EXPECT_FALSE(panel->approvalRow()->isVisibleTo(panel));
    EXPECT_EQ(panel->notificationsHelp()->text(),
              "Tant que Pelvaro tourne (même fenêtre fermée), les nouveautés sont vérifiées toutes les 60 s : "
              "nouvelle facture Peppol, paiement reçu, message, nouvelle connexion…");
    EXPECT_TRUE(panel->testButton()->isActive());

    // Switching notifications off from the panel: the service, the menu and the test button follow.
    QTest::mouseClick(panel->notificationsSwitch(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notifications->enabled(); }, 5000));
    EXPECT_FALSE(panel->notificationsSwitch()->value());
    EXPECT_FALSE(panel->testButton()->isActive());
    ASSERT_TRUE(flushMenu());
    EXPECT_FALSE(menuItem("notifications")->checked);

    // Switching launch at login off removes the autostart entry.
    QTest::mouseClick(panel->launchSwitch(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->launchAtLogin() == LaunchAtLoginState::disabled; }, 5000));
    EXPECT_FALSE(QFile::exists(loginItem->entryPath()));
    EXPECT_FALSE(panel->launchSwitch()->value());

    // A desktop that waits for the user's approval, then one without login items.
    bindScriptedHost(QStringLiteral("requiresApproval"));
    runTask(service->handleMenuAction("login_item_changed"));
    EXPECT_TRUE(panel->approvalRow()->isVisibleTo(panel));
    EXPECT_TRUE(panel->launchSwitch()->value());
    bindScriptedHost(QStringLiteral("unknown"));
    runTask(service->handleMenuAction("login_item_changed"));
    EXPECT_FALSE(panel->launchSwitch()->isActive());
    EXPECT_EQ(panel->launchHelp()->text(), "Nécessite macOS 13 ou plus récent.");
}

TEST_F(DesktopAppServiceTest, TheSettingsPanelShowsTheSyncError)
{
    prefs->setValue(DesktopAppService::kLoginItemDefaultKey, true);
    makeService();
    signIn();
    runTask(service->start());
    DesktopSettingsPanel panel(*service);
    panel.show();
    EXPECT_TRUE(panel.syncButton()->isActive());
    EXPECT_EQ(panel.syncIcon(), DesktopSettingsPanel::SyncIcon::synchronised);
    EXPECT_FALSE(panel.errorLabel()->isVisibleTo(&panel));

    sync.errorPhase = true;
    sync.error = QStringLiteral("Base locale illisible.");
    emit sync.changed();
    EXPECT_EQ(panel.syncIcon(), DesktopSettingsPanel::SyncIcon::error);
    EXPECT_EQ(panel.errorLabel()->text(), "Base locale illisible.");
    EXPECT_TRUE(panel.errorLabel()->isVisibleTo(&panel));
    EXPECT_EQ(panel.statusLabel()->text(), "Erreur de synchronisation");

    // While the engine runs the error is not shown and the button waits.
    sync.isRunning = true;
    emit sync.changed();
    EXPECT_EQ(panel.syncIcon(), DesktopSettingsPanel::SyncIcon::syncing);
    EXPECT_FALSE(panel.errorLabel()->isVisibleTo(&panel));
    EXPECT_FALSE(panel.syncButton()->isActive());
}

TEST_F(DesktopAppServiceTest, SyncStatusTexts)
{
    prefs->setValue(DesktopAppService::kLoginItemDefaultKey, true);
    makeService();
    signIn();
    EXPECT_EQ(service->syncStatusText(), "Pas encore synchronisé");
    sync.isRunning = true;
    sync.ratio = 0.004;
    EXPECT_EQ(service->syncStatusText(), "Synchronisation en cours…");
    sync.ratio = 0.376;
    EXPECT_EQ(service->syncStatusText(), "Synchronisation en cours… 38 %");
    sync.isRunning = false;
    sync.isOffline = true;
    EXPECT_EQ(service->syncStatusText(), "Hors ligne : synchronisation en attente");

    const QDateTime now = clock.now();
    EXPECT_EQ(DesktopAppService::relativeTime(now.addSecs(-30), now), "à l’instant");
    EXPECT_EQ(DesktopAppService::relativeTime(now.addSecs(-150), now), "il y a 2 min");
    const QDateTime older = QDateTime(QDate(2026, 1, 3), QTime(14, 5)).toUTC();
    EXPECT_EQ(DesktopAppService::relativeTime(older, now), "03/01 14:05");
}

TEST_F(DesktopAppServiceTest, WindowCloseAndActions)
{
    prefs->setValue(DesktopAppService::kLoginItemDefaultKey, true);
    makeService();
    runTask(service->start());
    ASSERT_TRUE(service->windowReady());
    window.close();
    EXPECT_FALSE(window.visible);
    EXPECT_FALSE(window.destroyed);

    runTask(service->handleMenuAction("fig_unpaid"));
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(navigated, QStringList{"/documents/invoices"});
    runTask(service->handleMenuAction("no_such_action"));
    EXPECT_EQ(navigated.size(), 1);

    runTask(service->handleMenuAction("keep_in_background"));
    EXPECT_FALSE(window.prevent);
    window.close();
    EXPECT_TRUE(window.destroyed);
    EXPECT_FALSE(host->quitAllowed());
    runTask(service->quit());
    EXPECT_TRUE(host->quitAllowed());
}

} // namespace pv::test

#include "desktop_app_service_test.moc"
