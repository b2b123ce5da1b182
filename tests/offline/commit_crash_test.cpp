#include "crash_child.h"
#include "queue_fixture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QProcess>
#include <QSignalSpy>
#include <cstdio>

namespace pv::test {
namespace {

constexpr const char *kChildFlag = "PV_OFFLINE_COMMIT_CRASH_CHILD";

QCoro::Task<bool> never()
{
    co_return false;
}

// Run in a child process of the tests below, on user 7's store in the folder,
// with the key, server and token the parent gives. "write": a customer is
// created offline through the repositories' writer and the acknowledgement
// is printed. "commit": the queue is committed. The parent kills it with
// SIGKILL at the moment it chose.
TEST(OfflineCommitCrashChild, DISABLED_WritesOrCommitsUntilKilled)
{
    if (qEnvironmentVariable(kChildFlag) != QLatin1String("1"))
        GTEST_SKIP() << "runs only as the child of the crash tests";
    SecureStore::setBackend(std::make_shared<MemorySecretBackend>());
    std::shared_ptr<SqliteOfflineStore> store = openParentsStore();
    ApiClient client(qEnvironmentVariable("PV_OFFLINE_URL"));
    client.setToken(qEnvironmentVariable("PV_OFFLINE_TOKEN"));
    NetworkStatus network;
    network.probe = never;
    network.dnsLookup = never;
    auto gateway = std::make_shared<OfflineDeviceGateway>(
        &network, [] { return std::optional<qint64>(1); }, [store] { return store; });
    client.setGateway(gateway);
    OfflineQueue queue(client, gateway, [store] { return store; }, [] { return qint64(1); }, [] { return qint64(7); });
    runTask(queue.reload());

    if (qEnvironmentVariable("PV_OFFLINE_STEP") == QLatin1String("write")) {
        network.markOffline(QStringLiteral("interface"));
        OfflineDeviceWriter writer([&]() -> std::optional<OfflineWriteContext> {
            OfflineWriteContext context;
            context.store = store;
            context.queue = &queue;
            context.gateway = gateway;
            context.network = &network;
            context.shopId = 1;
            context.engineReady = true;
            return context;
        });
        const ApiAck ack = runTask(writer.createCustomer(Json{{"name", "Tué après l'accusé"}}));
        std::printf("acked %lld\n", static_cast<long long>(ack.raw["id"].get<qint64>()));
        std::fflush(stdout);
    } else {
        runTask(queue.commit(), std::chrono::seconds(60));
    }
    // Waits for the kill (real time of this process only).
    QEventLoop wait;
    QTimer::singleShot(60000, &wait, &QEventLoop::quit);
    wait.exec();
    std::printf("child finished\n");
}

class CommitCrashTest : public QueueFixture
{
protected:
    // Runs the child at `step`; `armKill` receives the child and arms the
    // kill. Answers whether the child died of it.
    bool runChild(const char *step, const std::function<void(QProcess &)> &armKill)
    {
        QProcess child;
        QProcessEnvironment env =
            crashChildEnvironment(kChildFlag, *keychain, dir.path(), server.baseUrlText(), *client->token());
        env.insert("PV_OFFLINE_STEP", step);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        armKill(child);
        QSignalSpy finished(&child, &QProcess::finished);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=OfflineCommitCrashChild.*", "--gtest_also_run_disabled_tests"});
        EXPECT_TRUE(child.waitForStarted(10000));
        EXPECT_TRUE(finished.wait(90000)) << "the child never ended";
        return child.exitStatus() == QProcess::CrashExit;
    }

    void expectOneServerRecordAndNothingPending()
    {
        EXPECT_EQ(commit(), 1);
        EXPECT_EQ(kind("customers").size(), 1) << "the write reached the server once";
        EXPECT_EQ(commits().appliedCount(), 1);
        ASSERT_EQ(queue->ops().size(), 1u) << "the write was lost or doubled";
        EXPECT_EQ(queue->ops()[0]["status"], "done");
        EXPECT_FALSE(queue->hasPending());
        const qint64 serverId = queue->ops()[0]["server_id"].get<qint64>();
        EXPECT_TRUE(held("customers", serverId).has_value());
    }
};

// Killed right after the user was told the write was saved: the write is
// there after the restart and reaches the server once.
TEST_F(CommitCrashTest, KillAfterTheAcknowledgementLosesNothing)
{
    runTask(OfflineCrypto::key());
    queue.reset();
    restart();
    const bool killed = runChild("write", [](QProcess &child) {
        QObject::connect(&child, &QProcess::readyReadStandardOutput, &child, [&child] {
            if (child.readAllStandardOutput().contains("acked"))
                child.kill();
        });
    });
    EXPECT_TRUE(killed);

    openStore();
    makeQueue();
    ASSERT_EQ(queue->ops().size(), 1u);
    EXPECT_EQ(queue->ops()[0]["status"], "pending");
    EXPECT_EQ(queue->ops()[0]["payload"]["name"], "Tué après l'accusé");
    EXPECT_EQ(gateway->provisional["customers"].size(), 1u);
    expectOneServerRecordAndNothingPending();
}

// Killed after the server applied the commit but before the device stored
// its results: the operation comes back as "pending" and the server, which
// knows its client uuid, does not create the record a second time.
TEST_F(CommitCrashTest, KillBeforeTheResultsAreStoredAppliesTheWriteOnce)
{
    enqueue("customer", "create", Json{{"name", "Envoyé puis tué"}});
    queue.reset();
    restart();
    commits().holdAnswers(std::chrono::seconds(30));
    const bool killed = runChild("commit", [this](QProcess &child) {
        QObject::connect(&commits(), &StandinSyncCommit::committed, &child, [&child] { child.kill(); });
    });
    EXPECT_TRUE(killed);
    ASSERT_EQ(kind("customers").size(), 1) << "the server never applied the commit";
    commits().holdAnswers(std::chrono::milliseconds(0));

    openStore();
    makeQueue();
    ASSERT_EQ(queue->ops().size(), 1u);
    EXPECT_EQ(queue->ops()[0]["status"], "pending") << "left \"sending\" by the killed run";
    EXPECT_EQ(queue->ops()[0]["attempts"], 1);
    expectOneServerRecordAndNothingPending();
    EXPECT_EQ(queue->ops()[0]["result"]["status"], "duplicate");
    EXPECT_EQ(commitRequests().size(), 2u);
}

} // namespace
} // namespace pv::test
