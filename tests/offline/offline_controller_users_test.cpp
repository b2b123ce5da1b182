#include "offline_controller_fixture.h"

#include "offline/gateway/offline_device_gateway.h"

using namespace std::chrono_literals;

namespace pv::test {
namespace {

using OfflineControllerUsers = OfflineControllerFixture;

TEST_F(OfflineControllerUsers, AnotherUserReplacesTheStoreOnlyAfterTheRunningSyncIsCancelledAndTheStoreClosed)
{
    attachedToShop();
    // Keep the first user's run busy on its manifest.
    server.addFault("GET", "/sync/manifest", StandinFault::delayed(300ms).times(1));
    clock.advance(6s);
    QPointer<SyncEngine> first = controller->engine();
    std::shared_ptr<SqliteOfflineStore> firstStore = controller->store();
    ASSERT_TRUE(first && first->isRunning());
    int finished = 0;
    first->onFinished = [&finished](SyncEngine &, bool) { ++finished; };

    runTask(session->adoptToken(server.issueToken(userB), Json{{"id", userB}}));
    runWithClock(controller->settled(), clock);
    processEvents();

    EXPECT_TRUE(!first || !first->isRunning());
    EXPECT_LE(finished, 1);
    EXPECT_EQ(controller->userId(), userB);
    ASSERT_TRUE(controller->store());
    EXPECT_NE(controller->store(), firstStore);
    EXPECT_EQ(controller->store()->userId(), userB);
    EXPECT_EQ(OfflineStore::current(), controller->store());
    EXPECT_NE(controller->engine(), first.data());
    // The new user follows the shell's company afresh.
    EXPECT_EQ(controller->shopId(), 1);
    // Nothing of the first user's run reached the second user's store.
    EXPECT_FALSE(runTask(controller->store()->syncState(1, "customers")).has_value());
}

TEST_F(OfflineControllerUsers, SigningOutRightAfterSigningInEndsDetachedAndSigningInAgainAttaches)
{
    runTask(session->adoptToken(server.issueToken(userA), Json{{"id", userA}}));
    // The sign-out is asked while the attach may still be opening the store.
    runTask(session->logout());
    runTask(controller->settled());
    processEvents();
    EXPECT_FALSE(controller->store());
    EXPECT_FALSE(controller->engine());
    EXPECT_FALSE(controller->queue());
    EXPECT_FALSE(controller->userId());
    EXPECT_FALSE(controller->shopId());
    EXPECT_FALSE(OfflineStore::current());

    signIn(userA);
    EXPECT_EQ(controller->userId(), userA);
    EXPECT_TRUE(controller->store());
}

TEST_F(OfflineControllerUsers, AStoreThatCannotOpenLeavesOfflineModeUnavailableForThatUser)
{
    // A file where the user's folder should be: the store cannot be created.
    QFile blocker(SqliteOfflineStore::userFolder(userA));
    QDir().mkpath(QFileInfo(blocker.fileName()).path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("x");
    blocker.close();

    signIn(userA);
    selectShop(1);
    EXPECT_FALSE(controller->store());
    EXPECT_FALSE(controller->engine());
    EXPECT_FALSE(controller->shopId());
    EXPECT_EQ(runTask(controller->sendQueue()), 0);
    clock.advance(10s);
    EXPECT_EQ(manifests(), 0u);
}

TEST_F(OfflineControllerUsers, QueuedWritesAreSentOnReturnOnTheTickAndBeforeARequestedRun)
{
    attachedToShop();
    clock.advance(6s);
    finishRun();
    OfflineQueue *queue = controller->queue();
    ASSERT_TRUE(queue);
    QStringList queueNotices;
    queue->onNotice = [&](const QString &text, bool warning) {
        queueNotices << (warning ? QStringLiteral("warning: ") : QString()) + text;
    };

    goOffline();
    for (int i = 0; i < 2; ++i)
        runTask(queue->enqueue("customer", "create", Json{{"name", "Hors ligne " + std::to_string(i)}}));
    ASSERT_EQ(queue->pendingCount(), 2);
    int changes = 0;
    QObject::connect(controller.get(), &OfflineController::changed, [&] { ++changes; });

    goOnline();
    ASSERT_TRUE(waitUntil([&] { return !queue->busy(); }));
    finishRun();
    EXPECT_EQ(queue->pendingCount(), 0);
    EXPECT_EQ(queueNotices, QStringList{"2 modifications hors ligne envoyées"});
    EXPECT_GT(changes, 0);
    const std::vector<StandinJournalEntry> commits = server.journalFor("POST", "/sync/commit");
    EXPECT_EQ(commits.size(), 1u);

    // The tick sends what was queued since, even when no run is due.
    runTask(queue->enqueue("customer", "create", Json{{"name", "Encore"}}));
    advanceToNextTick();
    ASSERT_TRUE(waitUntil([&] { return !queue->busy(); }));
    finishRun();
    EXPECT_EQ(server.journalFor("POST", "/sync/commit").size(), 2u);
    EXPECT_EQ(queue->pendingCount(), 0);

    // A requested run sends first, and the renumbering the server made is repeated.
    server.collection(StandinSyncCommit::collectionOf("document"))
        .insert(Json{{"id", 90}, {"document_type_id", 1}, {"document_number", "F-7"}});
    std::vector<RenumberEvent> renumbered;
    QObject::connect(controller.get(), &OfflineController::renumbered,
                     [&](const RenumberEvent &event) { renumbered.push_back(event); });
    runTask(queue->enqueue("document", "create", Json{{"document_type_id", 1}},
                           OfflineEnqueueOptions().withProvisionalNumber("F-7").withLocalSnapshot(Json::object())));
    userSync();
    EXPECT_EQ(server.journalFor("POST", "/sync/commit").size(), 3u);
    EXPECT_EQ(queue->pendingCount(), 0);
    ASSERT_EQ(renumbered.size(), 1u);
    EXPECT_EQ(renumbered[0].from.toStdString(), "F-7");
    EXPECT_EQ(renumbered[0].to.toStdString(), "F-8");
    EXPECT_EQ(runTask(controller->sendQueue()), 0);
}

TEST_F(OfflineControllerUsers, ClearingFilesAndWipingDataKeepTheQueueAndRestartTheirProgress)
{
    StandinSync::of(server).addFile({0, "document", 1, "pdf", "%PDF facture 1", "/documents/1/pdf"});
    attachedToShop();
    clock.advance(6s);
    finishRun();
    const qint64 files = runTask(controller->store()->filesCount(1));
    ASSERT_GT(files, 0);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().message.toStdString(), "Atelier Dupont : 18 éléments et 1 fichiers disponibles hors ligne.");

    runWithClock(controller->clearFileCache(), clock);
    EXPECT_EQ(runTask(controller->store()->filesCount(1)), 0);
    EXPECT_EQ(runTask(controller->store()->countEntities("customers", 1)), 2);
    const Json filesState = runTask(controller->store()->syncState(1, "attachments")).value_or(Json::object());
    EXPECT_EQ(filesState["done"], 0);
    EXPECT_FALSE(controller->engine()->progress().at("attachments").done);

    goOffline();
    runTask(controller->queue()->enqueue("customer", "create", Json{{"name", "Hors ligne"}},
                                         OfflineEnqueueOptions().withLocalSnapshot(Json{{"name", "Hors ligne"}})));
    ASSERT_FALSE(controller->gateway()->provisional["customers"].empty());
    runWithClock(controller->wipeLocalData(), clock);
    EXPECT_EQ(runTask(controller->store()->countEntities("customers", 1)), 0);
    EXPECT_FALSE(controller->engine()->isFullSyncDone());
    EXPECT_EQ(controller->queue()->pendingCount(), 1);
    // The queued creation is still shown from the rebuilt provisional records.
    EXPECT_EQ(controller->gateway()->provisional["customers"].size(), 1u);
}

} // namespace
} // namespace pv::test
