#include "app/main_window.h"
#include "app/startup/app_composition.h"
#include "app/startup/push_tap_router.h"
#include "app/startup/session_shell.h"
#include "core/api/api_client.h"
#include "core/badges/menu_badges.h"
#include "core/session/app_session.h"
#include "core/session/offline_session.h"
#include "core/store/memory_secret_backend.h"
#include "core/store/secure_store.h"
#include "data/repositories/community_membership.h"
#include "data/repositories/repositories.h"
#include "offline/controller/offline_controller.h"
#include "offline/crypto/biometric_gate.h"
#include "offline/crypto/offline_crypto.h"
#include "offline/writes/offline_device_writer.h"
#include "offline/gateway/offline_device_gateway.h"
#include "offline/network/connectivity_monitor.h"
#include "offline/network/network_status.h"
#include "offline/store/offline_store.h"
#include "offline/store/sqlite_offline_store.h"
#include "platform/autostart/fake_login_item.h"
#include "platform/channels/method_channel.h"
#include "platform/notifications/fake_desktop_notifier.h"
#include "platform/tray/fake_tray_item.h"
#include "services/desktop/desktop_app_service.h"
#include "services/desktop/desktop_sync_status.h"
#include "services/push/push_service.h"
#include "standin_server.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "ui/error_screen/pv_error_screen.h"

#include <QDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace pv::test {
namespace {

class WifiOnly final : public ConnectivityMonitor
{
public:
    QStringList interfaces() override { return {QStringLiteral("wifi")}; }
};

// The composition on fake platform services, against the stand-in on
// loopback, with the offline data and secrets in a temporary folder.
class AppCompositionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.listen());
        settings = std::make_unique<QSettings>(dir.filePath("prefs.ini"), QSettings::IniFormat);
        SecureStore::setPreferenceStore(settings.get());
        SecureStore::setBackend(secrets);
        SecureStore::resetRun();
        OfflineSession::setPreferenceStore(settings.get());
        SqliteOfflineStore::setBaseFolder(dir.filePath("offline"));
        OfflineCrypto::setBackend(secrets);

        Json user = Json::object();
        user["email"] = "an@example.be";
        user["default_shop_id"] = 3;
        user["shops"] = Json::array({Json{{"id", 3}, {"name", "Atelier Dupont"}}, Json{{"id", 4}, {"name", "Conseil"}}});
        userId = server.addUser(user, "pw");
        user["id"] = userId;
        userMap = user;

        PlatformBackends platform;
        auto tray = std::make_unique<FakeTrayItem>();
        trayItem = tray.get();
        platform.tray = std::move(tray);
        auto notifier = std::make_unique<FakeDesktopNotifier>();
        notifications = notifier.get();
        platform.notifier = std::move(notifier);
        platform.loginItem = std::make_unique<FakeLoginItem>();

        AppConfig config;
        config.apiBase = server.baseUrlText();
        app = std::make_unique<AppComposition>(config, *settings, std::move(platform));
        app->offline().network().setMonitor(&connectivity);
        app->offline().network().dnsLookup = []() -> QCoro::Task<bool> { co_return true; };
        runTask(app->start());
        settle();
    }
    void TearDown() override
    {
        app.reset();
        runTask(OfflineStore::closeCurrent());
        processEvents();
    }

    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            clock.advance(300ms);
            processEvents();
        }
    }
    void signIn()
    {
        runTask(app->session().adoptToken(server.issueToken(userId), userMap));
        runTask(app->offline().settled());
        settle();
    }

    FakeClock clock;
    QTemporaryDir dir;
    StandinServer server;
    std::unique_ptr<QSettings> settings;
    std::shared_ptr<MemorySecretBackend> secrets = std::make_shared<MemorySecretBackend>();
    WifiOnly connectivity;
    FakeTrayItem *trayItem = nullptr;
    FakeDesktopNotifier *notifications = nullptr;
    std::unique_ptr<AppComposition> app;
    qint64 userId = 0;
    Json userMap;
};

TEST_F(AppCompositionTest, StartInstallsTheHooksAndTheDestructorClearsThem)
{
    EXPECT_EQ(OfflineController::current(), &app->offline());
    EXPECT_EQ(app->api().gateway(), app->offline().gateway().get());
    EXPECT_EQ(AppSession::of(nullptr), &app->session());
    EXPECT_EQ(Repositories::of(nullptr), &app->repositories());
    EXPECT_EQ(DesktopAppService::running(), &app->desktop());
    EXPECT_TRUE(app->desktop().started());
    ASSERT_TRUE(PvErrorScreen::goHome);
    ASSERT_TRUE(PushService::tapHandler);
    ASSERT_TRUE(AppSession::localAuthentication);
    // The offline unlock asks the gate, which has no backend on this machine.
    const std::optional<QString> refusal = runTask(AppSession::localAuthentication());
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, *runTask(BiometricGate::authenticate()));
    EXPECT_TRUE(OfflineDeviceWriter::installed());
    // The desktop service reached the status item through the host's panel channel.
    EXPECT_GT(trayItem->menuUpdates, 0);
    EXPECT_FALSE(trayItem->items.isEmpty());

    app.reset();
    EXPECT_FALSE(PvErrorScreen::goHome);
    EXPECT_FALSE(PushService::tapHandler);
    EXPECT_FALSE(AppSession::localAuthentication);
    EXPECT_FALSE(OfflineDeviceWriter::installed());
    EXPECT_EQ(OfflineController::current(), nullptr);
}

TEST_F(AppCompositionTest, TheErrorScreensHomeClosesDialogsOverTheWindowAndGoesToTheDashboard)
{
    MainWindow &window = app->window();
    window.navigate(QStringLiteral("/customers/12"));
    QSignalSpy asked(&window, &MainWindow::navigationRequested);
    auto *dialog = new QDialog(&window);
    dialog->show();
    QDialog elsewhere; // not over this window
    elsewhere.show();

    PvErrorScreen screen;
    ASSERT_TRUE(screen.homeButton()->isEnabled());
    screen.homeButton()->click();
    processEvents();

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(elsewhere.isVisible());
    EXPECT_EQ(window.location(), "/dashboard");
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toString(), "/dashboard");
}

TEST_F(AppCompositionTest, SigningInAttachesTheOfflineModeAndACompanyChangeReachesTheBadges)
{
    DesktopSyncStatus *sync = app->desktop().syncStatus();
    ASSERT_TRUE(sync);
    EXPECT_FALSE(sync->canSyncNow());
    EXPECT_FALSE(app->menuBadges().shopId());

    signIn();
    EXPECT_EQ(app->offline().userId(), userId);
    EXPECT_TRUE(sync->canSyncNow());
    EXPECT_EQ(app->menuBadges().shopId(), 3);
    EXPECT_EQ(app->offline().shopId(), 3);
    EXPECT_EQ(app->shell().shopName(), "Atelier Dupont");

    app->shell().selectShop(4);
    runTask(app->offline().settled());
    settle();
    EXPECT_EQ(app->menuBadges().shopId(), 4);
    EXPECT_EQ(app->offline().shopId(), 4);
    EXPECT_EQ(app->shell().shopName(), "Conseil");

    // Not one of the user's companies: nothing changes.
    app->shell().selectShop(99);
    settle();
    EXPECT_EQ(app->menuBadges().shopId(), 4);

    CommunityStatus member;
    member.isMember = true;
    CommunityMembership::setCached(member);
    runTask(app->session().logout());
    runTask(app->offline().settled());
    settle();
    EXPECT_FALSE(CommunityMembership::cached()) << "the user's data leave with the user";
    EXPECT_FALSE(app->menuBadges().shopId());
    EXPECT_FALSE(app->offline().userId());
    EXPECT_FALSE(sync->canSyncNow());
}

TEST_F(AppCompositionTest, AMenuEntryChosenInTheStatusItemReachesTheDesktopService)
{
    MainWindow &window = app->window();
    window.hide();
    ASSERT_FALSE(window.isVisible());
    trayItem->choose(QStringLiteral("open"));
    settle();
    EXPECT_TRUE(window.isVisible());

    // "settings" navigates through the window.
    trayItem->choose(QStringLiteral("settings"));
    settle();
    EXPECT_EQ(window.location(), "/settings/shop/edit?section=desktop");
}

TEST_F(AppCompositionTest, ATappedNotificationNavigatesOnlyWhenSignedInAndAfterTheDelay)
{
    const Json payload = Json{{"type", "messenger"}, {"conversation_id", "12"}};
    PushService::tapHandler(payload);
    settle();
    EXPECT_EQ(app->window().location(), "/dashboard");

    signIn();
    PushService::tapHandler(payload);
    clock.advance(300ms);
    EXPECT_EQ(app->window().location(), "/dashboard");
    clock.advance(100ms);
    processEvents();
    EXPECT_EQ(app->window().location(), "/messenger/12");
}

TEST(PushTapRouter, TheFirstMatchingRuleWins)
{
    using Kind = PushTapAction::Kind;
    struct Case
    {
        Json payload;
        Kind kind;
        QString location;
    };
    const std::vector<Case> cases{
        {Json{{"type", "app-update"}, {"conversation_id", "1"}}, Kind::checkUpdate, {}},
        {Json{{"type", "document-review"}, {"document_id", 42}}, Kind::navigate, "/documents/purchases/42?review=1"},
        {Json{{"type", "document-review"}, {"document_id", "7"}, {"type_slug", "invoices"}}, Kind::navigate,
         "/documents/invoices/7?review=1"},
        {Json{{"type", "document-review"}, {"document_id", "1/../x"}, {"type_slug", "a?b"}}, Kind::navigate,
         "/documents/a%3Fb/1%2F..%2Fx?review=1"},
        {Json{{"type", "new-message"}, {"conversation_id", "9"}}, Kind::navigate, "/messenger/9"},
        {Json{{"type", "message"}, {"conversation_id", ""}}, Kind::unsupported, {}},
        {Json{{"type", "two_factor"}}, Kind::nothing, {}},
        {Json{{"type", "new-login"}}, Kind::nothing, {}},
        {Json{{"type", "new-login"}, {"alert_token", "t"}}, Kind::unsupported, {}},
        {Json{{"tvm_open", "messenger"}, {"tvm_shop", "3"}, {"type", "messenger"}, {"conversation_id", "9"}},
         Kind::unsupported, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.payload.dump());
        const PushTapAction action = routePushTap(c.payload);
        EXPECT_EQ(action.kind, c.kind);
        EXPECT_EQ(action.location, c.location);
    }
}

} // namespace
} // namespace pv::test
