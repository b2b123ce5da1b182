#include "queue_fixture.h"

#include <QSignalSpy>

namespace pv::test {
namespace {

using QueueCommitTest = QueueFixture;

Json customer(int i)
{
    return Json{{"name", "Client " + std::to_string(i)}};
}

// The batches of one run and what each failure on the second batch leaves.
TEST_F(QueueCommitTest, CommitStateMachineOverThreeBatches)
{
    enum class Fault { none, network, server, noResults };
    struct Case
    {
        const char *name;
        Fault fault;
        std::vector<size_t> sent;           // operations per request
        int confirmed;
        std::array<const char *, 3> status; // per batch afterwards
        std::array<int, 3> attempts;
        bool batchTwoMessage;
    };
    const std::vector<Case> cases{
        {"all confirmed", Fault::none, {20, 20, 5}, 45, {"done", "done", "done"}, {1, 1, 1}, false},
        {"network failure in batch 2", Fault::network, {20, 20}, 20, {"done", "pending", "pending"}, {1, 1, 0}, true},
        {"server error in batch 2", Fault::server, {20, 20, 5}, 25, {"done", "error", "done"}, {1, 1, 1}, true},
        {"answer without results in batch 2", Fault::noResults, {20, 20, 5}, 25, {"done", "pending", "done"},
         {1, 1, 1}, false},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        const Case &test = cases[c];
        SCOPED_TRACE(test.name);
        shop = qint64(10 + c); // a company of its own: its own operations
        runTask(queue->reload());
        for (int i = 0; i < 45; ++i)
            enqueue("customer", "create", customer(i));
        ASSERT_EQ(queue->pendingCount(), 45);
        const std::vector<Json> queued = queue->ops();

        server.clearJournal();
        server.clearFaults();
        int seen = 0;
        const QMetaObject::Connection watch =
            QObject::connect(&server, &StandinServer::requestRecorded, [&](const StandinJournalEntry &entry) {
                if (entry.path != "/sync/commit" || ++seen != 2)
                    return;
                // Qt sends a request again once when the connection drops.
                if (test.fault == Fault::network)
                    server.addFault("POST", "/sync/commit", StandinFault::dropped().times(5));
                else if (test.fault == Fault::server)
                    server.addFault("POST", "/sync/commit",
                                    StandinFault::answer(500, Json{{"message", "Panne du serveur"}}).times(1));
                else if (test.fault == Fault::noResults)
                    server.addFault("POST", "/sync/commit", StandinFault::answer(200, Json{{"success", true}}).times(1));
            });
        const qint64 customersBefore = kind("customers").size();
        const int confirmed = commit();
        QObject::disconnect(watch);

        EXPECT_EQ(confirmed, test.confirmed);
        EXPECT_FALSE(queue->busy());
        std::vector<StandinJournalEntry> requests = commitRequests();
        // The transport's own resending of a dropped request is one request.
        requests.erase(std::unique(requests.begin(), requests.end(),
                                   [](const StandinJournalEntry &a, const StandinJournalEntry &b) {
                                       return a.body == b.body;
                                   }),
                       requests.end());
        ASSERT_EQ(requests.size(), test.sent.size());
        size_t offset = 0;
        for (size_t r = 0; r < requests.size(); ++r) {
            const std::vector<std::string> uuids = uuidsOf(requests[r]);
            ASSERT_EQ(uuids.size(), test.sent[r]);
            // In "seq" order, each operation once.
            for (size_t i = 0; i < uuids.size(); ++i)
                EXPECT_EQ(uuids[i], queued[offset + i]["client_uuid"].get<std::string>()) << "request " << r;
            offset += uuids.size();
        }
        const std::vector<Json> &after = queue->ops();
        ASSERT_EQ(after.size(), 45u);
        for (size_t i = 0; i < after.size(); ++i) {
            const size_t batch = i / 20;
            EXPECT_EQ(after[i]["status"], test.status[batch]) << "operation " << i;
            EXPECT_EQ(after[i]["attempts"], test.attempts[batch]) << "operation " << i;
            if (batch == 1) {
                EXPECT_EQ(after[i]["message"].is_string(), test.batchTwoMessage) << "operation " << i;
            }
        }
        if (test.fault == Fault::server) {
            EXPECT_EQ(after[20]["message"], "Panne du serveur");
        }
        // Only the confirmed creations reached the server.
        EXPECT_EQ(kind("customers").size() - customersBefore, test.confirmed);
    }
}

TEST_F(QueueCommitTest, NothingIsSentWithoutPendingWorkOfflineOrWhileARunIsInFlight)
{
    EXPECT_EQ(commit(), 0);
    EXPECT_TRUE(commitRequests().empty());

    enqueue("customer", "create", customer(1));
    goOffline();
    EXPECT_EQ(commit(), 0);
    EXPECT_TRUE(commitRequests().empty());
    EXPECT_EQ(queue->ops()[0]["status"], "pending");
    EXPECT_EQ(queue->ops()[0]["attempts"], 0);

    goOnline();
    // The first run waits for its answer: the second finds it busy.
    QCoro::Task<int> first = queue->commit();
    EXPECT_TRUE(queue->busy());
    EXPECT_EQ(runTask(queue->commit()), 0);
    EXPECT_EQ(runTask(std::move(first)), 1);
    EXPECT_EQ(commitRequests().size(), 1u);
}

// Every result kind, scripted on one creation: the operation's state, its
// message and whether it counts as confirmed.
TEST_F(QueueCommitTest, EachResultKindSetsItsState)
{
    struct Case
    {
        const char *scripted;
        Json extra;
        const char *status;
        int confirmed;
        std::optional<std::string> message;
        std::optional<qint64> serverId;
    };
    const std::vector<Case> cases{
        {"created", Json::object(), "done", 1, std::nullopt, std::nullopt},
        {"duplicate", Json::object(), "done", 1, std::nullopt, std::nullopt},
        {"conflict", Json::object(), "conflict", 0, "Modifié entre-temps sur le serveur", std::nullopt},
        {"conflict", Json{{"message", "Changé par Marie"}}, "conflict", 0, "Changé par Marie", std::nullopt},
        {"duplicate_match", Json{{"server_id", 77}}, "duplicate", 0, "Doublon possible détecté", 77},
        {"duplicate_bank", Json{{"server_id", "78"}, {"message", "Même montant"}}, "duplicate", 0, "Même montant", 78},
        {"refused", Json::object(), "error", 0, "Erreur serveur", std::nullopt},
        {"omit", Json::object(), "pending", 0, std::nullopt, std::nullopt},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        const Case &test = cases[c];
        SCOPED_TRACE(std::string(test.scripted) + " " + test.extra.dump());
        shop = qint64(20 + c);
        runTask(queue->reload());
        const qint64 local = enqueue("customer", "create", customer(int(c)),
                                     OfflineEnqueueOptions().withLocalSnapshot(customer(int(c))));
        commits().scriptNext(test.scripted, 1, test.extra);
        EXPECT_EQ(commit(), test.confirmed);
        const Json op = opOfLocal(local);
        EXPECT_EQ(op["status"], test.status);
        if (test.message) {
            EXPECT_EQ(op["message"], *test.message);
        }
        if (test.serverId) {
            EXPECT_EQ(op["server_id"], *test.serverId);
        }
        if (test.scripted != std::string("omit")) {
            EXPECT_EQ(op["result"]["status"], test.scripted) << "the result is kept";
        }
        // Confirmed creations leave the provisional records; the others stay visible.
        const bool visible = gateway->provisional.count("customers") && !gateway->provisional["customers"].empty();
        EXPECT_EQ(visible, test.confirmed == 0);
    }
}

TEST_F(QueueCommitTest, ConfirmedCreationStoresTheServerRecordAndRenumberingIsAnnounced)
{
    // The device knows F2024-0041; meanwhile another device took F2024-0042.
    kind("documents").insert(Json{{"id", 1}, {"document_type_id", 1}, {"document_number", "F2024-0041"}});
    sync();
    kind("documents").insert(Json{{"id", 2}, {"document_type_id", 1}, {"document_number", "F2024-0042"}});

    const QString number = runTask(queue->provisionalNumber("1"));
    ASSERT_EQ(number, "F2024-0042");
    Json body{{"document_type_id", 1}, {"customer_id", 3}};
    const qint64 local = enqueue("document", "create", body,
                                 OfflineEnqueueOptions()
                                     .withProvisionalNumber(number)
                                     .withLocalSnapshot(Json{{"document_number", "F2024-0042"}, {"status", "Provisoire"}}));
    const qint64 other = enqueue("document", "create", Json{{"document_type_id", 2}},
                                 OfflineEnqueueOptions().withProvisionalNumber("D-7").withLocalSnapshot(Json::object()));
    ASSERT_EQ(gateway->provisional["documents"].size(), 2u);
    EXPECT_EQ(gateway->provisional["documents"][0]["id"], local);
    EXPECT_EQ(gateway->provisional["documents"][0]["offline"]["provisional_number"], "F2024-0042");

    std::vector<std::pair<QString, bool>> notices;
    queue->onNotice = [&](const QString &text, bool warning) { notices.emplace_back(text, warning); };
    QSignalSpy renumbered(queue.get(), &OfflineQueue::renumbered);
    EXPECT_EQ(commit(), 2);

    ASSERT_EQ(queue->renumbers().size(), 1u);
    const RenumberEvent &event = queue->renumbers()[0];
    EXPECT_EQ(event.entity, "document");
    EXPECT_EQ(event.from, "F2024-0042");
    EXPECT_EQ(event.to, "F2024-0043");
    EXPECT_EQ(renumbered.count(), 1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, "Document F2024-0042 validé sous le numéro F2024-0043");
    EXPECT_TRUE(notices[0].second);
    const std::vector<Json> renumberLog = runTask(store->logs(shop, 10, QStringLiteral("renumber")));
    ASSERT_EQ(renumberLog.size(), 1u);
    const std::vector<Json> queueLog = runTask(store->logs(shop, 10, QStringLiteral("queue")));
    EXPECT_TRUE(std::any_of(queueLog.begin(), queueLog.end(), [](const Json &line) {
        return line["message"] == "Document D-7 validé par le serveur";
    }));

    // The local copy holds the server's records, under the server's numbers.
    const qint64 serverId = opOfLocal(local)["server_id"].get<qint64>();
    const std::optional<Json> stored = held("documents", serverId);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)["document_number"], "F2024-0043");
    EXPECT_EQ((*stored)["detail"]["document_number"], "F2024-0043");
    EXPECT_FALSE(stored->contains("offline"));
    EXPECT_TRUE(held("documents", opOfLocal(other)["server_id"].get<qint64>()).has_value());
    EXPECT_TRUE(gateway->provisional["documents"].empty());
    EXPECT_EQ(kind("documents").size(), 4);
}

TEST_F(QueueCommitTest, UpdatesAndDeletionsMarkTheStoredRecordUntilConfirmed)
{
    kind("customers").insert(Json{{"id", 5}, {"name", "Ancien"}, {"updated_at", "2024-01-01T00:00:00Z"}});
    kind("customers").insert(Json{{"id", 6}, {"name", "Partant"}, {"updated_at", "2024-01-01T00:00:00Z"}});
    sync();

    enqueue("customer", "update", Json{{"name", "Nouveau"}},
            OfflineEnqueueOptions().withServerId(5).withBaseUpdatedAt("2024-01-01T00:00:00Z").withLocalSnapshot(
                Json{{"name", "Nouveau"}}));
    enqueue("customer", "delete", Json::object(),
            OfflineEnqueueOptions().withServerId(6).withBaseUpdatedAt("2024-01-01T00:00:00Z"));
    const Json updated = *held("customers", 5);
    EXPECT_EQ(updated["name"], "Nouveau");
    EXPECT_EQ(updated["offline"]["pending_update"], true);
    EXPECT_EQ(updated["offline"]["client_uuid"], queue->ops()[0]["client_uuid"]);
    EXPECT_EQ((*held("customers", 6))["offline"]["pending_delete"], true);

    EXPECT_EQ(commit(), 2);
    const Json confirmed = *held("customers", 5);
    EXPECT_EQ(confirmed["name"], "Nouveau");
    EXPECT_FALSE(confirmed.contains("offline"));
    EXPECT_EQ(confirmed["updated_at"], kind("customers").find(5)->at("updated_at"));
    EXPECT_FALSE(held("customers", 6).has_value());
    EXPECT_EQ(kind("customers").find(6), nullptr);
}

TEST_F(QueueCommitTest, ConflictIsSettledByKeepingMineOrTheServers)
{
    routes().setNow(QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC));
    kind("customers").insert(Json{{"id", 5}, {"name", "Ancien"}, {"updated_at", "2024-01-01T00:00:00Z"}});
    kind("customers").insert(Json{{"id", 6}, {"name", "Autre"}, {"updated_at", "2024-01-01T00:00:00Z"}});
    sync();
    for (qint64 id : {5, 6}) {
        enqueue("customer", "update", Json{{"name", "Mien"}},
                OfflineEnqueueOptions().withServerId(id).withBaseUpdatedAt("2024-01-01T00:00:00Z"));
        routes().touch("customers", id); // changed meanwhile on the server
    }
    EXPECT_EQ(commit(), 0);
    const Json mine = queue->ops()[0];
    ASSERT_EQ(mine["status"], "conflict");
    EXPECT_EQ(mine["result"]["server"]["id"], 5);
    ASSERT_EQ(queue->ops()[1]["status"], "conflict");
    EXPECT_EQ(queue->conflictCount(), 2);

    runTask(queue->resolveConflict(QString::fromStdString(mine["client_uuid"]), true));
    runTask(queue->resolveConflict(QString::fromStdString(queue->ops()[1]["client_uuid"]), false));
    ASSERT_EQ(queue->ops().size(), 1u);
    const Json again = queue->ops()[0];
    EXPECT_EQ(again["client_uuid"], mine["client_uuid"]);
    EXPECT_EQ(again["seq"], mine["seq"]);
    EXPECT_EQ(again["attempts"], 1);
    EXPECT_EQ(again["status"], "pending");
    EXPECT_TRUE(again["result"].is_null());
    EXPECT_TRUE(again["message"].is_null());

    server.clearJournal();
    EXPECT_EQ(commit(), 1);
    const Json sent = Json::parse(commitRequests().at(0).body.toStdString());
    EXPECT_EQ(sent["ops"][0]["force"], true);
    EXPECT_FALSE(sent["ops"][0]["payload"].contains("_force"));
    EXPECT_EQ(kind("customers").find(5)->at("name"), "Mien");
    EXPECT_EQ(kind("customers").find(6)->at("name"), "Autre");
}

TEST_F(QueueCommitTest, PossibleDuplicateIsCreatedAnywayAsANewForcedOperationOrDropped)
{
    kind("customers").insert(Json{{"id", 9}, {"name", "Dupont"}, {"email", "dupont@example.be"}});
    Json body{{"name", "Dupont SA"}, {"email", "DUPONT@example.be"}};
    const qint64 local = enqueue("customer", "create", body, OfflineEnqueueOptions().withLocalSnapshot(body));
    const qint64 same = enqueue("customer", "create", body, OfflineEnqueueOptions().withLocalSnapshot(body));
    EXPECT_EQ(commit(), 0);
    const Json first = opOfLocal(local);
    ASSERT_EQ(first["status"], "duplicate");
    EXPECT_EQ(first["server_id"], 9);
    ASSERT_EQ(statusOf(same), "duplicate");

    runTask(queue->resolveDuplicate(QString::fromStdString(opOfLocal(same)["client_uuid"]), false));
    runTask(queue->resolveDuplicate(QString::fromStdString(first["client_uuid"]), true));
    ASSERT_EQ(queue->ops().size(), 1u);
    const Json forced = queue->ops()[0];
    EXPECT_NE(forced["client_uuid"], first["client_uuid"]);
    EXPECT_GT(forced["seq"].get<qint64>(), first["seq"].get<qint64>());
    EXPECT_EQ(forced["local_id"], -forced["seq"].get<qint64>());
    EXPECT_EQ(forced["payload"]["_force"], true);
    EXPECT_EQ(forced["status"], "pending");
    // Still visible on the device, under its new local id.
    ASSERT_EQ(gateway->provisional["customers"].size(), 1u);
    EXPECT_EQ(gateway->provisional["customers"][0]["id"], forced["local_id"]);
    EXPECT_EQ(gateway->provisional["customers"][0]["name"], "Dupont SA");

    EXPECT_EQ(commit(), 1);
    EXPECT_EQ(kind("customers").size(), 2);
}

TEST_F(QueueCommitTest, BankDuplicateWaitsForTheUser)
{
    kind("bank_transactions").insert(Json{{"id", 3}, {"amount", 12.5}, {"date", "2024-02-01"}, {"bank_account_id", 1}});
    const qint64 local = enqueue("bank_transaction", "create",
                                 Json{{"amount", "12.5"}, {"date", "2024-02-01"}, {"bank_account_id", 1}});
    EXPECT_EQ(commit(), 0);
    EXPECT_EQ(statusOf(local), "duplicate");
    EXPECT_EQ(opOfLocal(local)["result"]["status"], "duplicate_bank");
    EXPECT_EQ(kind("bank_transactions").size(), 1);
}

TEST_F(QueueCommitTest, ReferencesToProvisionalRecordsTravelAsClientUuids)
{
    const qint64 party = enqueue("customer", "create", Json{{"name", "Neuf"}});
    const qint64 product = enqueue("product", "create", Json{{"name", "Vis"}});
    enqueue("document", "create",
            Json{{"customer_id", party},
                 {"document_type_id", 1},
                 {"lines", Json::array({Json{{"product_id", std::to_string(product)}, {"quantity", 2}}, "note"})}});
    const Json ops = queue->ops();
    const std::string partyUuid = opOfLocal(party)["client_uuid"];
    const std::string productUuid = opOfLocal(product)["client_uuid"];

    EXPECT_EQ(commit(), 3);
    const Json sent = Json::parse(commitRequests().at(0).body.toStdString());
    const Json &document = sent["ops"][2]["payload"];
    EXPECT_EQ(document["customer_id"], partyUuid);
    EXPECT_EQ(document["lines"][0]["product_id"], productUuid);
    EXPECT_EQ(document["lines"][1], "note");
    EXPECT_FALSE(sent.at("device_id").get<std::string>().empty());
    // The server resolved them to the records it created.
    const Json &created = kind("documents").records().back();
    EXPECT_EQ(created["customer_id"], opOfLocal(party)["server_id"]);
    EXPECT_EQ(created["lines"][0]["product_id"], opOfLocal(product)["server_id"]);
}

TEST_F(QueueCommitTest, ProvisionalNumbersFollowTheHighestNumberOfTheType)
{
    struct Case
    {
        std::vector<std::pair<int, std::string>> stored; // type, number
        std::vector<std::string> queued;                 // numbers of queued creations of type 1
        std::optional<QString> fallback;
        QString expected;
    };
    const std::vector<Case> cases{
        {{{1, "F2024-0041"}, {1, "F2024-0040"}}, {"F2024-0042"}, std::nullopt, "F2024-0043"},
        {{{1, "2024-9"}}, {}, std::nullopt, "2024-10"},
        {{{2, "X-5"}}, {}, std::nullopt, "1"},
        {{}, {}, QString("NC-"), "NC-1"},
        {{{1, "A-0007"}, {1, "B-07"}}, {}, std::nullopt, "B-08"},
        {{{1, "F-999"}}, {}, std::nullopt, "F-1000"},
        {{{1, "2024/099"}, {1, "sans numéro"}, {1, ""}}, {}, std::nullopt, "2024/100"},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        const Case &test = cases[c];
        shop = qint64(40 + c);
        std::vector<Json> documents;
        // Listed in store order (the highest id first among equal dates).
        for (size_t i = 0; i < test.stored.size(); ++i)
            documents.push_back(Json{{"id", qint64(test.stored.size() - i)}, {"document_type_id", test.stored[i].first},
                                     {"document_number", test.stored[i].second}});
        runTask(store->putEntities("documents", shop, documents));
        runTask(queue->reload());
        for (const std::string &number : test.queued)
            enqueue("document", "create", Json{{"document_type_id", 1}},
                    OfflineEnqueueOptions().withProvisionalNumber(QString::fromStdString(number)));
        EXPECT_EQ(runTask(queue->provisionalNumber("1", test.fallback)), test.expected) << "case " << c;
    }
}

} // namespace
} // namespace pv::test
