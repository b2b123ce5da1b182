#include "platform/autostart/xdg_autostart_login_item.h"
#include "platform/channels/method_channel.h"
#include "platform/panel/panel_host.h"
#include "platform/tray/fake_tray_item.h"
#include "services/desktop/desktop_app_service.h"
#include "services/desktop/desktop_sync_status.h"
#include "services/desktop/desktop_window.h"
#include "services/notifications/notifications_service.h"
#include "services/push/push_service.h"
#include "support/fake_clock.h"
#include "support/signed_in_session.h"

#include <QFile>
#include <QTest>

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
    bool running() const override { return isRunning; }
    std::optional<double> progress() const override { return ratio; }
    bool offline() const override { return isOffline; }
    bool inErrorPhase() const override { return false; }
    QString errorText() const override { return {}; }
    std::optional<QDateTime> lastIncrementalAt() const override { return std::nullopt; }
    std::optional<QDateTime> lastFullAt() const override { return std::nullopt; }
    bool canSyncNow() const override { return false; }
    QCoro::Task<void> syncNow() override { co_return; }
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
        resetMethodChannels();
        PushService::reset();
        qputenv("XDG_CONFIG_HOME", savedConfig);
        SignedInFixture::TearDown();
    }
    void makeService()
    {
        DesktopAppService::Callbacks callbacks;
        callbacks.navigate = [this](const QString &location) { navigated.append(location); };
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

    // The host without a login item answer: the entry disappears.
    resetMethodChannels();
    EXPECT_EQ(launchAtLoginStateFrom(Json("maybe")), LaunchAtLoginState::unsupported);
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
