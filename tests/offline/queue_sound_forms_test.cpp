#include "queue_fixture.h"

#include "core/api/api_exception.h"

namespace pv::test {
namespace {

using QueueSoundFormsTest = QueueFixture;

// A run that the process never finished leaves "sending" behind: the next
// load puts it back to "pending", and the server, which may already have
// applied it, answers "duplicate" instead of creating it again.
TEST_F(QueueSoundFormsTest, OperationLeftSendingReturnsToPendingAndIsAppliedOnce)
{
    const qint64 local = enqueue("customer", "create", Json{{"name", "Une fois"}});
    const QString uuid = QString::fromStdString(opOfLocal(local)["client_uuid"]);
    // What the interrupted run did: the row says "sending", the server got it.
    runTask(store->updateOp(uuid, Json{{"status", "sending"}, {"attempts", 1}}));
    Json body{{"device_id", "d"},
              {"ops", Json::array({Json{{"client_uuid", uuid.toStdString()},
                                        {"kind", "create"},
                                        {"entity", "customer"},
                                        {"payload", Json{{"name", "Une fois"}}}}})}};
    runTask(client->post("/sync/commit", body));
    ASSERT_EQ(kind("customers").size(), 1);

    makeQueue(); // the next start of the application
    EXPECT_EQ(statusOf(local), "pending");
    EXPECT_EQ(queue->pendingCount(), 1);
    EXPECT_EQ(commit(), 1);
    EXPECT_EQ(statusOf(local), "done");
    EXPECT_EQ(opOfLocal(local)["result"]["status"], "duplicate");
    EXPECT_EQ(opOfLocal(local)["attempts"], 2);
    EXPECT_EQ(kind("customers").size(), 1);
    EXPECT_EQ(commits().appliedCount(), 1);
}

TEST_F(QueueSoundFormsTest, UnreadablePayloadIsNeverSentAndCanBeRemoved)
{
    const qint64 broken = enqueue("customer", "create", Json{{"name", "Illisible"}});
    const qint64 fine = enqueue("customer", "create", Json{{"name", "Lisible"}});
    const std::string brokenUuid = opOfLocal(broken)["client_uuid"];
    {
        // Damaged bytes: the tag no longer verifies.
        SQLite::Database db(SqliteOfflineStore::databasePath(7).toStdString(), SQLite::OPEN_READWRITE);
        SQLite::Statement damage(db, "UPDATE ops SET payload = randomblob(60) WHERE client_uuid = ?");
        damage.bind(1, brokenUuid);
        ASSERT_EQ(damage.exec(), 1);
    }
    runTask(queue->reload());
    ASSERT_TRUE(opOfLocal(broken)["payload"].is_null());

    EXPECT_EQ(commit(), 1);
    for (const StandinJournalEntry &request : commitRequests()) {
        for (const std::string &sent : uuidsOf(request))
            EXPECT_NE(sent, brokenUuid) << "an unreadable operation was sent";
    }
    EXPECT_EQ(statusOf(fine), "done");
    EXPECT_EQ(statusOf(broken), "error");
    EXPECT_EQ(QString::fromStdString(opOfLocal(broken)["message"]), OfflineQueue::unreadableMessage());
    EXPECT_EQ(queue->errorCount(), 1);
    EXPECT_EQ(kind("customers").size(), 1);

    // A retry does not send it either; removing it settles it.
    runTask(queue->retry(QString::fromStdString(brokenUuid)));
    EXPECT_EQ(commit(), 0);
    EXPECT_EQ(statusOf(broken), "error");
    runTask(queue->remove(QString::fromStdString(brokenUuid)));
    EXPECT_EQ(statusOf(broken), "missing");
    EXPECT_EQ(queue->errorCount(), 0);
}

// Payloads this large are encrypted on workers, so the queuings below
// interleave: each must still get its own "seq" and local id.
TEST_F(QueueSoundFormsTest, OverlappingQueuingsNeverShareASequenceNumber)
{
    const std::string big(OfflineCrypto::kWorkerBytes + 100, 'x');
    const int before = OfflineCrypto::workerJobs();
    std::vector<QCoro::Task<qint64>> pending;
    for (int i = 0; i < 8; ++i)
        pending.push_back(queue->enqueue("customer", "create", Json{{"name", std::to_string(i)}, {"notes", big}}));
    std::set<qint64> ids;
    for (QCoro::Task<qint64> &task : pending)
        ids.insert(runTask(std::move(task)));
    EXPECT_GE(OfflineCrypto::workerJobs() - before, 8) << "the payloads were not encrypted in the background";
    EXPECT_EQ(ids.size(), 8u);
    runTask(queue->reload());
    std::set<qint64> seqs;
    for (const Json &op : queue->ops()) {
        seqs.insert(op["seq"].get<qint64>());
        EXPECT_EQ(op["local_id"], -op["seq"].get<qint64>());
    }
    EXPECT_EQ(seqs, (std::set<qint64>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// Once the server confirmed a creation, a screen that still shows the
// provisional record may change or delete it: that must reach the server's
// record, never create a second one.
TEST_F(QueueSoundFormsTest, ChangingAConfirmedCreationChangesTheServerRecord)
{
    sync();
    goOffline();
    std::shared_ptr<OfflineWriter> writer = OfflineWrites::maybe();
    ASSERT_TRUE(writer);
    const ApiAck created = runTask(writer->createCustomer(Json{{"name", "Premier"}}));
    const qint64 local = created.raw["id"].get<qint64>();
    const ApiAck gone = runTask(writer->createProduct(Json{{"name", "Éphémère"}}));
    const qint64 product = gone.raw["id"].get<qint64>();
    goOnline();
    EXPECT_EQ(commit(), 2);
    const qint64 serverId = opOfLocal(local)["server_id"].get<qint64>();
    const qint64 productId = opOfLocal(product)["server_id"].get<qint64>();

    goOffline();
    writer = OfflineWrites::maybe();
    const ApiAck amended = runTask(writer->updateCustomer(local, Json{{"name", "Renommé"}}));
    EXPECT_TRUE(amended.success);
    EXPECT_TRUE(amended.isOffline());
    const ApiAck deleted = runTask(writer->deleteProduct(product));
    EXPECT_TRUE(deleted.success);
    EXPECT_EQ(statusOf(local), "done") << "the confirmed creation must stay done";
    ASSERT_EQ(queue->pendingCount(), 2);
    const Json &update = queue->ops()[2];
    EXPECT_EQ(update["kind"], "update");
    EXPECT_EQ(update["server_id"], serverId);
    EXPECT_EQ(queue->ops()[3]["kind"], "delete");

    goOnline();
    EXPECT_EQ(commit(), 2);
    ASSERT_EQ(kind("customers").size(), 1);
    EXPECT_EQ(kind("customers").find(serverId)->at("name"), "Renommé");
    EXPECT_EQ(kind("products").find(productId), nullptr);
}

// A change made while a commit is sending the creation waits for that
// commit's answer, then goes to the record the server made.
TEST_F(QueueSoundFormsTest, ChangingACreationWhileItIsBeingSentIsNotLost)
{
    goOffline();
    const ApiAck created = runTask(OfflineWrites::maybe()->createCustomer(Json{{"name", "Avant"}}));
    const qint64 local = created.raw["id"].get<qint64>();
    goOnline();
    QCoro::Task<int> committing = queue->commit();
    ASSERT_TRUE(queue->busy());
    goOffline();
    const ApiAck amended = runTask(OfflineWrites::maybe()->updateCustomer(local, Json{{"name", "Après"}}));
    EXPECT_TRUE(amended.success);
    EXPECT_EQ(runTask(std::move(committing)), 1);
    EXPECT_EQ(statusOf(local), "done");

    goOnline();
    EXPECT_EQ(commit(), 1);
    ASSERT_EQ(kind("customers").size(), 1);
    EXPECT_EQ(kind("customers").records()[0]["name"], "Après");
}

} // namespace
} // namespace pv::test
