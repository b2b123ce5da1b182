#pragma once

#include "app/main_window.h"
#include "app/startup/app_composition.h"
#include "app/startup/push_tap_router.h"
#include "core/api/api_client.h"
#include "core/badges/menu_badges.h"
#include "core/session/app_session.h"
#include "core/update/app_update_service.h"
#include "core/session/offline_session.h"
#include "core/store/memory_secret_backend.h"
#include "core/store/secure_store.h"
#include "data/repositories/repositories.h"
#include "offline/controller/offline_controller.h"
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
#include "app_test_support.h"
#include "app/shell/shell_controller.h"
#include "support/run_task.h"
#include "ui/error_screen/pv_error_screen.h"

#include <QDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

using namespace std::chrono_literals;

namespace pv::test {

class WifiOnly final : public ConnectivityMonitor
{
public:
    QStringList interfaces() override { return {QStringLiteral("wifi")}; }
};

// The composition on fake platform services, against the stand-in on
// loopback, with the offline data and secrets in a temporary folder.
class AppCompositionFixture : public ::testing::Test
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
        preparePlatform(platform);

        AppConfig config;
        config.apiBase = server.baseUrlText();
        StartupUpward upward = makeUpward();
        // The update checks of a test stay with the test.
        if (!upward.updateService)
            upward.updateService = &updates;
        app = std::make_unique<AppComposition>(config, *settings, std::move(platform), std::move(upward));
        app->offline().network().setMonitor(&connectivity);
        app->offline().network().dnsLookup = []() -> QCoro::Task<bool> { co_return true; };
        if (!startInSetUp())
            return;
        runTask(app->start());
        settle();
    }
    void TearDown() override
    {
        app.reset();
        runTask(OfflineStore::closeCurrent());
        processEvents();
    }

    // What start-up is given of later units; the inert defaults unless a test
    // says otherwise.
    virtual StartupUpward makeUpward() { return {}; }
    // Adds platform services a test needs beyond the fakes above.
    virtual void preparePlatform(PlatformBackends &) {}
    virtual bool startInSetUp() const { return true; }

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
        // The shell reads the profile of the companies.
        ASSERT_TRUE(TaskRunner::waitUntil([this] { return app->shell().profile().has_value(); }));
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
    AppUpdateService updates;
    std::unique_ptr<AppComposition> app;
    qint64 userId = 0;
    Json userMap;
};

} // namespace pv::test
