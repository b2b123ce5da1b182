#pragma once

#include "offline_fixture.h"

#include "core/api/api_client.h"
#include "core/presence/app_presence.h"
#include "core/session/app_session.h"
#include "core/session/offline_session.h"
#include "core/store/memory_secret_backend.h"
#include "core/store/secure_store.h"
#include "offline/controller/offline_controller.h"
#include "offline/controller/offline_shell.h"
#include "offline/network/connectivity_monitor.h"
#include "offline/network/network_status.h"
#include "offline/queue/offline_queue.h"
#include "offline/sync/sync_engine.h"
#include "standin_server.h"
#include "standin_sync_commit_routes.h"
#include "standin_sync_routes.h"
#include "support/clock_driver.h"

#include <QElapsedTimer>
#include <QSettings>

namespace pv::test {

// The shell as the offline mode sees it: a company and its name.
class TestShell final : public OfflineShell
{
public:
    std::optional<qint64> currentShopId() const override { return shop; }
    QString shopName() const override { return name; }
    QCoro::Task<void> refresh() override
    {
        ++refreshes;
        co_return;
    }
    void select(qint64 id, QString shopName = QStringLiteral("Atelier Dupont"))
    {
        shop = id;
        name = std::move(shopName);
        emit changed();
    }

    std::optional<qint64> shop;
    QString name;
    int refreshes = 0;
};

// The system's network interfaces, as the test says.
class TestConnectivity final : public ConnectivityMonitor
{
public:
    QStringList interfaces() override { return {QStringLiteral("wifi")}; }
};

// A started controller on a real client, session, store and stand-in, with
// the fake clock; the user is not signed in yet.
class OfflineControllerFixture : public OfflineFixture
{
protected:
    void SetUp() override
    {
        OfflineFixture::SetUp();
        ASSERT_TRUE(server.listen());
        StandinSync::install(server);
        installSyncCommitRoutes(server);
        prefs = std::make_unique<QSettings>(dir.filePath("prefs.ini"), QSettings::IniFormat);
        SecureStore::setPreferenceStore(prefs.get());
        SecureStore::setBackend(secrets);
        SecureStore::resetRun();
        OfflineSession::setPreferenceStore(prefs.get());
        userA = server.addUser(Json{{"email", "an@example.be"}}, "pw");
        userB = server.addUser(Json{{"email", "bo@example.be"}}, "pw");
        client = std::make_unique<ApiClient>(server.baseUrlText());
        session = std::make_unique<AppSession>(*client);
        controller = std::make_unique<OfflineController>(*client, *session, shell);
        controller->network().setMonitor(&connectivity);
        controller->network().dnsLookup = []() -> QCoro::Task<bool> { co_return false; };
        controller->noticeListener = [this](const SyncNotice &notice) { notices.push_back(notice); };
        controller->desktopNotify = [this](QString title, QString message) -> QCoro::Task<void> {
            desktop.push_back(title + QStringLiteral(" | ") + message);
            co_return;
        };
        startedAt = clock.now();
        runTask(controller->start());
        seedSmall();
    }
    void TearDown() override
    {
        if (SyncEngine *engine = controller ? controller->engine() : nullptr; engine && engine->isRunning())
            runWithClock(engine->cancel(), clock);
        controller.reset();
        session.reset();
        client.reset();
        OfflineFixture::TearDown();
    }

    void seedSmall()
    {
        for (const QString &kind : StandinSync::kinds()) {
            StandinCollection &items = server.collection(StandinSync::collectionOf(kind));
            for (int i = 1; i <= 2; ++i)
                items.insert(Json{{"id", i}, {"name", kind.toStdString() + std::to_string(i)}});
        }
    }

    void signIn(qint64 user)
    {
        runTask(session->adoptToken(server.issueToken(user), Json{{"id", user}}));
        runTask(controller->settled());
        processEvents();
    }
    void selectShop(qint64 id)
    {
        shell.select(id);
        runTask(controller->settled());
        processEvents();
    }
    // Signed in as user A and following company 1, the first run still to come.
    void attachedToShop()
    {
        signIn(userA);
        selectShop(1);
        ASSERT_EQ(controller->shopId(), 1);
    }
    // Lets a run started by the controller finish.
    void finishRun()
    {
        processEvents();
        SyncEngine *engine = controller->engine();
        if (engine && engine->isRunning())
            runWithClock(engine->start(), clock);
        processEvents();
    }
    // A run asked by the user, to its end.
    void userSync(bool full = false) { runWithClock(controller->requestSync(full), clock); }
    // The tick that a return to the foreground runs.
    void foregroundTick()
    {
        controller->didChangeAppLifecycleState(AppLifecycleState::resumed);
        finishRun();
    }
    // Moves the clock exactly onto the next 900 s tick, so that no further
    // time passes over the exchanges the tick starts.
    void advanceToNextTick()
    {
        const qint64 every = std::chrono::milliseconds(OfflineController::kTickEvery).count();
        const qint64 since = startedAt.msecsTo(clock.now());
        clock.advance(std::chrono::milliseconds(every - since % every));
    }
    // Runs the event loop until `done` holds; false after five seconds of real time.
    template<typename Predicate>
    bool waitUntil(Predicate done)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!done() && elapsed.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    // Manifests asked by runs (the reachability probes carry "ping").
    size_t manifests() const
    {
        size_t runs = 0;
        for (const StandinJournalEntry &entry : server.journalFor("GET", "/sync/manifest"))
            runs += entry.queryValue("ping").isEmpty() ? 1 : 0;
        return runs;
    }
    // The server out of reach: every exchange with it fails, the probes too.
    void goOffline()
    {
        server.addFault("*", "/sync/manifest", StandinFault::dropped());
        controller->network().markOffline(QStringLiteral("interface"));
        processEvents();
        ASSERT_TRUE(controller->offline());
    }
    void goOnline()
    {
        server.clearFaults();
        controller->network().markOnline();
        processEvents();
    }

    FakeClock clock;
    StandinServer server;
    std::unique_ptr<QSettings> prefs;
    std::shared_ptr<MemorySecretBackend> secrets = std::make_shared<MemorySecretBackend>();
    std::unique_ptr<ApiClient> client;
    std::unique_ptr<AppSession> session;
    TestShell shell;
    TestConnectivity connectivity;
    std::unique_ptr<OfflineController> controller;
    std::vector<SyncNotice> notices;
    QStringList desktop;
    QDateTime startedAt;
    qint64 userA = 0;
    qint64 userB = 0;
};

} // namespace pv::test
