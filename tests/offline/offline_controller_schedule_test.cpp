#include "offline_controller_fixture.h"

#include "offline/gateway/offline_device_gateway.h"

using namespace std::chrono_literals;

namespace pv::test {
namespace {

using OfflineControllerSchedule = OfflineControllerFixture;

TEST_F(OfflineControllerSchedule, StartsOnceInstallsTheGatewayAndFollowsTheCompanyAfterTheAttach)
{
    EXPECT_EQ(OfflineController::current(), controller.get());
    EXPECT_EQ(client->gateway(), controller->gateway().get());
    const int timers = clock.activeTimers();
    runTask(controller->start());
    EXPECT_EQ(clock.activeTimers(), timers);

    // A company known before the sign-in is taken only once the store is attached.
    shell.select(1);
    processEvents();
    EXPECT_FALSE(controller->shopId());
    signIn(userA);
    ASSERT_TRUE(controller->store());
    ASSERT_TRUE(controller->engine());
    ASSERT_TRUE(controller->queue());
    EXPECT_EQ(controller->userId(), userA);
    EXPECT_EQ(controller->store()->userId(), userA);
    EXPECT_EQ(controller->shopId(), 1);

    // The first run waits 6 s after the company became known.
    clock.advance(5900ms);
    EXPECT_FALSE(controller->engine()->isRunning());
    EXPECT_EQ(manifests(), 0u);
    clock.advance(100ms);
    EXPECT_TRUE(controller->engine()->isRunning());
    finishRun();
    EXPECT_EQ(controller->engine()->phase(), SyncPhase::done);
    EXPECT_TRUE(runTask(controller->store()->syncState(1, "customers")).has_value());
}

TEST_F(OfflineControllerSchedule, TwoSwitchesWithinSixSecondsStartOneRunForTheLaterCompany)
{
    attachedToShop();
    clock.advance(3s);
    selectShop(2);
    clock.advance(3s);
    EXPECT_FALSE(controller->engine()->isRunning());
    clock.advance(3s);
    EXPECT_TRUE(controller->engine()->isRunning());
    finishRun();
    EXPECT_EQ(manifests(), 1u);
    EXPECT_TRUE(runTask(controller->store()->syncState(2, "customers")).has_value());
    EXPECT_FALSE(runTask(controller->store()->syncState(1, "customers")).has_value());

    // No timer while offline: the switch itself starts nothing.
    goOffline();
    selectShop(3);
    clock.advance(10s);
    EXPECT_FALSE(controller->engine()->isRunning());
    EXPECT_EQ(manifests(), 1u);
}

TEST_F(OfflineControllerSchedule, RunsEndingInErrorBackOffTheTickOnlyAndADoneRunResetsIt)
{
    attachedToShop();
    server.addFault("GET", "/sync/manifest", StandinFault::answer(403, Json{{"message", "Accès refusé"}}));
    clock.advance(6s);
    finishRun();
    ASSERT_EQ(controller->engine()->phase(), SyncPhase::error);

    // Waits of 1, 2 then 4 minutes after each failed run.
    for (int minutes : {1, 2, 4}) {
        SCOPED_TRACE(::testing::Message() << "wait of " << minutes << " min");
        const QDateTime failedAt = clock.now();
        ASSERT_TRUE(controller->nextAutomaticSync());
        const qint64 wait = failedAt.secsTo(*controller->nextAutomaticSync());
        EXPECT_GE(wait, minutes * 60 - 5);
        EXPECT_LE(wait, minutes * 60);
        const size_t before = manifests();
        clock.advance(std::chrono::seconds(minutes * 60 - 10));
        foregroundTick();
        EXPECT_EQ(manifests(), before) << "inside the wait";
        clock.advance(15s);
        foregroundTick();
        EXPECT_EQ(manifests(), before + 1) << "after the wait";
    }
    EXPECT_EQ(controller->errorCount(), 4);

    // A run asked by the user is not held back, and a done run clears the wait.
    server.clearFaults();
    userSync();
    EXPECT_EQ(controller->engine()->phase(), SyncPhase::done);
    EXPECT_EQ(controller->errorCount(), 0);
    EXPECT_FALSE(controller->nextAutomaticSync());
}

TEST_F(OfflineControllerSchedule, ARunWaitingForTheNetworkNeitherCountsNorResetsAndTheReturnRunsAtOnce)
{
    attachedToShop();
    server.addFault("GET", "/sync/manifest", StandinFault::answer(500, Json{{"message", "Panne"}}).times(1));
    clock.advance(6s);
    finishRun();
    ASSERT_EQ(controller->errorCount(), 1);
    const std::optional<QDateTime> wait = controller->nextAutomaticSync();
    ASSERT_TRUE(wait);

    // Offline, the next run waits for the network.
    goOffline();
    userSync();
    ASSERT_EQ(controller->engine()->phase(), SyncPhase::waitingNetwork);
    EXPECT_EQ(controller->errorCount(), 1);
    EXPECT_EQ(controller->nextAutomaticSync(), wait);

    // Back online inside the wait: a normal run starts at once.
    ASSERT_LT(clock.now(), *wait);
    const size_t before = manifests();
    const int ticks = ReconnectTick::instance().value();
    goOnline();
    EXPECT_TRUE(controller->engine()->isRunning());
    EXPECT_EQ(shell.refreshes, 1);
    EXPECT_EQ(ReconnectTick::instance().value(), ticks + 1);
    finishRun();
    EXPECT_EQ(manifests(), before + 1);
    EXPECT_EQ(controller->engine()->phase(), SyncPhase::done);
}

TEST_F(OfflineControllerSchedule, OnceEveryKindIsCompleteTheTickSkipsRunsUnderFiveMinutesOldAndThenGoesIncremental)
{
    attachedToShop();
    clock.advance(6s);
    finishRun();
    ASSERT_TRUE(controller->engine()->isFullSyncDone());
    const size_t before = manifests();

    clock.advance(200s);
    foregroundTick();
    EXPECT_EQ(manifests(), before);

    // The 900 s tick itself, well past the gap: an incremental run.
    server.clearJournal();
    advanceToNextTick();
    finishRun();
    EXPECT_EQ(manifests(), 1u);
    const std::vector<StandinJournalEntry> pages = server.journalFor("GET", "/sync/customers");
    ASSERT_FALSE(pages.empty());
    EXPECT_FALSE(pages.front().queryValue("updated_since").isEmpty());

    // Offline, the tick does nothing.
    goOffline();
    server.clearJournal();
    advanceToNextTick();
    finishRun();
    EXPECT_EQ(manifests(), 0u);
}

TEST_F(OfflineControllerSchedule, WithoutCompanyOrUserNothingRunsAndTheQuietAnswersHold)
{
    EXPECT_EQ(runTask(controller->sendQueue()), 0);
    EXPECT_TRUE(runTask(controller->storageStats()).isEmpty());
    EXPECT_FALSE(controller->dataAsOf());

    signIn(userA);
    EXPECT_TRUE(runTask(controller->storageStats()).isEmpty());
    runTask(controller->syncNow());
    advanceToNextTick();
    finishRun();
    EXPECT_EQ(manifests(), 0u);
    EXPECT_FALSE(controller->dataAsOf());

    selectShop(1);
    clock.advance(6s);
    finishRun();
    const std::optional<QDateTime> asOf = controller->dataAsOf();
    ASSERT_TRUE(asOf);
    EXPECT_EQ(*asOf, std::max(*controller->engine()->lastFullAt(), *controller->engine()->lastIncrementalAt()));

    const QMap<QString, qint64> stats = runTask(controller->storageStats());
    EXPECT_EQ(stats.value("items"), 18);
    EXPECT_EQ(stats.value("documents"), 2);
    EXPECT_EQ(stats.value("bank_transactions"), 2);
    EXPECT_FALSE(stats.contains("bank_accounts"));
    EXPECT_GT(stats.value("db_bytes"), 0);
    EXPECT_TRUE(stats.contains("files"));
    EXPECT_TRUE(stats.contains("files_bytes"));
}

} // namespace
} // namespace pv::test
