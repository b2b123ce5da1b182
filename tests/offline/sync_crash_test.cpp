#include "crash_child.h"
#include "sync_fixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <SQLiteCpp/SQLiteCpp.h>
#include <cstdio>

namespace pv::test {
namespace {

constexpr const char *kSyncChildFlag = "PV_OFFLINE_CRASH_CHILD";

// Run in a child process of the test below: a normal synchronisation of user
// 7's store into the folder, with the key, server and token the parent gives.
// The parent kills it with SIGKILL while it works.
TEST(OfflineSyncCrashChild, DISABLED_SynchronisesUntilKilled)
{
    if (qEnvironmentVariable(kSyncChildFlag) != QLatin1String("1"))
        GTEST_SKIP() << "runs only as the child of the crash test";
    std::shared_ptr<SqliteOfflineStore> store = openParentsStore();
    ApiClient client(qEnvironmentVariable("PV_OFFLINE_URL"));
    client.setToken(qEnvironmentVariable("PV_OFFLINE_TOKEN"));
    SyncEngine engine(client, [store] { return store; }, [] { return qint64(1); });
    runTask(engine.start(), std::chrono::seconds(120));
    std::printf("child finished: %d\n", int(engine.phase()));
}

class SyncCrashTest : public SyncFixture
{
protected:
    // Starts the child, kills it `delay` after the stand-in received the
    // request of `path` with `cursor`, and waits for its end.
    bool runChildAndKill(const QString &path, const QString &cursor, int delayMs)
    {
        QProcess child;
        child.setProcessEnvironment(
            crashChildEnvironment(kSyncChildFlag, *keychain, dir.path(), server.baseUrlText(), *client->token()));
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.setStandardOutputFile(QProcess::nullDevice());
        bool armed = true;
        const QMetaObject::Connection watch = QObject::connect(
            &server, &StandinServer::requestRecorded, &child, [&](const StandinJournalEntry &entry) {
                if (!armed || QString::fromUtf8(entry.path) != path || entry.queryValue("cursor") != cursor)
                    return;
                armed = false;
                // Real time of the other process, not the application's clock.
                QTimer::singleShot(delayMs, &child, [&child] { child.kill(); });
            });
        QSignalSpy finished(&child, &QProcess::finished);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=OfflineSyncCrashChild.*", "--gtest_also_run_disabled_tests"});
        EXPECT_TRUE(child.waitForStarted(10000));
        EXPECT_TRUE(finished.wait(90000)) << "the child never ended";
        QObject::disconnect(watch);
        return child.exitStatus() == QProcess::CrashExit;
    }
};

// A process killed in the middle of a synchronisation page leaves a store
// that opens, and the next synchronisation converges to the server's data.
TEST_F(SyncCrashTest, AKillDuringASyncPageLeavesAStoreThatOpensAndConverges)
{
    seed("customers", 1600);
    seed("documents", 250);
    seed("products", 40);
    routes().addFile({0, "document", 1, "pdf", QByteArray(90000, 'p'), "/documents/1/pdf"});
    runTask(OfflineCrypto::key());
    restart();

    struct Kill
    {
        const char *path;
        const char *cursor;
        int delayMs;
    };
    const std::vector<Kill> kills{
        {"/sync/customers", "200", 0}, {"/sync/customers", "400", 2},  {"/sync/customers", "600", 5},
        {"/sync/customers", "800", 9}, {"/sync/customers", "1000", 14}, {"/sync/documents", "100", 3},
    };
    int killed = 0;
    for (const Kill &kill : kills) {
        SCOPED_TRACE(std::string(kill.path) + "@" + kill.cursor + "+" + std::to_string(kill.delayMs));
        runTask(OfflineStore::wipeUser(7));
        store.reset();
        server.clearJournal();
        if (runChildAndKill(kill.path, kill.cursor, kill.delayMs))
            ++killed;

        // The file the child left behind is a sound database...
        {
            SQLite::Database db(SqliteOfflineStore::databasePath(7).toStdString(), SQLite::OPEN_READWRITE);
            EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
        }
        // ...that the store opens, with what the child committed...
        openStore();
        ASSERT_EQ(store->health(), OfflineStoreHealth::ok);
        const Json interrupted = runTask(store->syncState(shop, "customers")).value_or(Json::object());
        const qint64 stored = runTask(store->countEntities("customers", shop));
        if (interrupted.value("done", 0) == 0 && interrupted.contains("cursor") && !interrupted["cursor"].is_null()) {
            EXPECT_GE(stored, interrupted["cursor"].get<qint64>()) << "the cursor ran ahead of the records";
        }

        // ...and a new engine brings it level with the server.
        engine = std::make_unique<SyncEngine>(*client, [this] { return store; }, [this] { return shop; });
        sync();
        EXPECT_EQ(engine->phase(), SyncPhase::done);
        expectConverged();
        EXPECT_EQ(runTask(store->getFile(shop, "/documents/1/pdf")), QByteArray(90000, 'p'));
        runTask(OfflineStore::closeCurrent());
        store.reset();
        engine.reset();
    }
    EXPECT_GE(killed, 5) << "the child ended on its own before most kills";
}

} // namespace
} // namespace pv::test
