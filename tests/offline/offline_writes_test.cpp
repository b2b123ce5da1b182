#include "queue_fixture.h"

#include "core/api/api_exception.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/documents_repository.h"

namespace pv::test {
namespace {

using OfflineWritesTest = QueueFixture;

ApiException failureWith(const char *code)
{
    return ApiException(0, QStringLiteral("Pas de réseau"), QString::fromLatin1(code));
}

TEST_F(OfflineWritesTest, AWriterIsGivenOnlyToAnAttachedOfflineMode)
{
    struct Case
    {
        const char *name;
        bool started;
        bool withStore;
        qint64 shop;
        bool offline;
        bool maybe;
        bool onOfflineFailure;
        bool onOtherFailure;
        bool appOffline;
    };
    const std::vector<Case> cases{
        {"online", true, true, 1, false, false, true, false, false},
        {"offline", true, true, 1, true, true, true, false, true},
        {"offline without company", true, true, 0, true, false, false, false, true},
        {"offline without store", true, false, 1, true, false, false, false, true},
        {"not started", false, true, 1, true, false, false, false, false},
    };
    std::shared_ptr<SqliteOfflineStore> open = store;
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        started = test.started;
        store = test.withStore ? open : nullptr;
        shop = test.shop;
        if (test.offline)
            goOffline();
        else
            goOnline();
        EXPECT_EQ(bool(OfflineWrites::maybe()), test.maybe);
        EXPECT_EQ(bool(OfflineWrites::onFailure(failureWith("OFFLINE"))), test.onOfflineFailure);
        EXPECT_EQ(bool(OfflineWrites::onFailure(failureWith("NETWORK"))), test.onOfflineFailure);
        EXPECT_EQ(bool(OfflineWrites::onFailure(failureWith("VALIDATION"))), test.onOtherFailure);
        EXPECT_EQ(isAppOffline(), test.appOffline);
    }
    store = open;
}

TEST_F(OfflineWritesTest, DocumentCreatedOfflineGetsAProvisionalNumberAndLocalTotals)
{
    kind("documents").insert(Json{{"id", 1}, {"document_type_id", 1}, {"document_number", "F2024-0041"}});
    kind("customers").insert(Json{{"id", 4}, {"first_name", "Anne"}, {"last_name", "Peeters"}, {"company", "AP"}});
    sync();
    goOffline();
    const Json body{{"document_type_id", "1"},
                    {"customer_id", 4},
                    {"date", "2024-05-02T08:00:00"},
                    {"notes", "Urgent"},
                    {"lines", Json::array({Json{{"quantity", 3}, {"unit_price", 10}, {"tax_rate", 21}}, 7})}};
    const ApiAck ack = runTask(OfflineWrites::maybe()->createDocument(body));

    EXPECT_TRUE(ack.success);
    EXPECT_TRUE(ack.isOffline());
    EXPECT_EQ(ack.message, "Document F2024-0042 enregistré hors ligne (provisoire, à valider à la reconnexion).");
    EXPECT_EQ(ack.raw["provisional"], true);
    EXPECT_EQ(ack.raw["document_number"], "F2024-0042");
    const qint64 local = ack.raw["id"].get<qint64>();
    EXPECT_LT(local, 0);
    const Json &data = ack.raw["data"];
    EXPECT_EQ(data["id"], local);
    EXPECT_EQ(data["document_type_id"], 1);
    EXPECT_EQ(data["status"], "Provisoire");
    EXPECT_EQ(data["customer_name"], "Anne Peeters");
    EXPECT_EQ(data["company"], "AP");
    EXPECT_EQ(data["party_kind"], "customer");
    EXPECT_DOUBLE_EQ(data["amount_ht"].get<double>(), 30);
    EXPECT_NEAR(data["amount_tax"].get<double>(), 6.3, 1e-9);
    EXPECT_NEAR(data["total"].get<double>(), 36.3, 1e-9);
    EXPECT_EQ(data["lines"].size(), 1u);
    EXPECT_EQ(data["sync_meta"]["date_iso"], "2024-05-02");
    EXPECT_EQ(data["detail"]["document_number"], "F2024-0042");

    // Shown through the gateway until the server confirms it.
    ASSERT_EQ(gateway->provisional["documents"].size(), 1u);
    EXPECT_EQ(gateway->provisional["documents"][0]["id"], local);
    const Json op = opOfLocal(local);
    EXPECT_EQ(op["provisional_number"], "F2024-0042");
    EXPECT_FALSE(op["payload"].contains("_force"));
    EXPECT_EQ(op["payload"]["notes"], "Urgent");

    // Without a type: no number, the general message.
    const ApiAck untyped = runTask(OfflineWrites::maybe()->createDocument(Json{{"lines", "none"}}));
    EXPECT_EQ(untyped.message, OfflineDeviceWriter::offlineCreatedMessage());
    EXPECT_EQ(untyped.raw["document_number"], "");
    EXPECT_EQ(untyped.raw["data"]["document_number"], "Provisoire");
    EXPECT_TRUE(opOfLocal(untyped.raw["id"].get<qint64>())["provisional_number"].is_null());
}

TEST_F(OfflineWritesTest, LineTotalsReadNumbersTolerantly)
{
    struct Case
    {
        Json line;
        double ht;
        double tax;
    };
    const std::vector<Case> cases{
        {Json{{"quantity", 3}, {"unit_price", 10}, {"tax_rate", 21}}, 30, 6.3},
        {Json{{"unit_price", 10}, {"tax_rate", 21}}, 10, 2.1},
        {Json{{"quantity", " 1,5 "}, {"price", "4"}, {"vat_rate", "6"}}, 6, 0.36},
        {Json{{"quantity", 2}, {"unit_price", 50}, {"discount", 10}, {"tax", 21}}, 90, 18.9},
        {Json{{"quantity", 2}, {"unit_price", 50}, {"discount_percent", "25"}}, 75, 0},
        {Json{{"quantity", "beaucoup"}, {"unit_price", "n/a"}}, 0, 0},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.line.dump());
        const Json sums = OfflineDeviceWriter::totals(Json::array({test.line}));
        EXPECT_NEAR(sums["ht"].get<double>(), test.ht, 1e-9);
        EXPECT_NEAR(sums["tax"].get<double>(), test.tax, 1e-9);
        EXPECT_NEAR(sums["ttc"].get<double>(), test.ht + test.tax, 1e-9);
    }
}

TEST_F(OfflineWritesTest, PartiesProductsAndBankMovementsCreatedOffline)
{
    goOffline();
    std::shared_ptr<OfflineWriter> writer = OfflineWrites::maybe();
    const ApiAck customer = runTask(writer->createCustomer(Json{{"first_name", "Jan"}, {"last_name", nullptr}}));
    EXPECT_EQ(customer.message, "Enregistré hors ligne : sera envoyé à la reconnexion.");
    EXPECT_EQ(customer.raw["data"]["name"], "Jan");
    EXPECT_EQ(customer.raw["data"]["shop_id"], shop);
    const qint64 customerId = customer.raw["id"].get<qint64>();

    // A document for that customer takes the provisional customer's name.
    const ApiAck document = runTask(writer->createDocument(Json{{"document_type_id", 3}, {"customer_id", customerId}}));
    EXPECT_EQ(document.raw["data"]["customer_name"], "Jan");
    EXPECT_EQ(document.raw["document_number"], "1");

    const ApiAck supplier = runTask(writer->createSupplier(Json{{"company", "Brico"}}));
    EXPECT_EQ(supplier.raw["data"]["name"], "Brico");
    const ApiAck product = runTask(writer->createProduct(Json{{"name", "Vis"}, {"sku", "V-1"}, {"unit_price", 2}}));
    EXPECT_EQ(product.raw["data"]["code"], "V-1");
    EXPECT_EQ(product.raw["data"]["price"], 2);
    const ApiAck movement = runTask(writer->createBankTransaction(
        Json{{"date", "2024-06-01"}, {"amount", -20}, {"label", "Café"}, {"account_id", 2}}));
    const Json &line = movement.raw["data"];
    EXPECT_EQ(line["booking_date"], "2024-06-01");
    EXPECT_EQ(line["value_date"], "2024-06-01");
    EXPECT_EQ(line["date"], "2024-06-01");
    EXPECT_EQ(line["counterparty_name"], "Café");
    EXPECT_EQ(line["bank_account_id"], 2);
    EXPECT_EQ(line["is_manual"], true);
    EXPECT_EQ(line["status"], "provisoire");
    EXPECT_EQ(gateway->provisional["bank_transactions"].size(), 1u);
    EXPECT_EQ(queue->pendingCount(), 5);
}

TEST_F(OfflineWritesTest, PaymentsLowerTheStoredDocumentOrReferToTheProvisionalOne)
{
    kind("documents").insert(Json{{"id", 8},
                                  {"document_type_id", 1},
                                  {"remaining", "100,50"},
                                  {"detail", Json{{"transactions", Json::array({Json{{"id", 1}, {"amount", 10}}})}}}});
    sync();
    goOffline();
    std::shared_ptr<OfflineWriter> writer = OfflineWrites::maybe();
    const ApiAck paid = runTask(writer->addPayment(8, Json{{"amount_paid", 40}, {"amount", 40}}));
    EXPECT_EQ(paid.message, "Paiement enregistré hors ligne : sera envoyé à la reconnexion.");
    EXPECT_EQ(paid.raw["data"]["document_id"], 8);
    EXPECT_TRUE(paid.raw["data"]["date"].is_string());
    const Json stored = *held("documents", 8);
    EXPECT_NEAR(stored["remaining"].get<double>(), 60.5, 1e-9);
    EXPECT_NEAR(stored["detail"]["remaining"].get<double>(), 60.5, 1e-9);
    ASSERT_EQ(stored["transactions"].size(), 2u);
    EXPECT_EQ(stored["transactions"][1]["offline"]["provisional"], true);
    EXPECT_EQ(stored["offline"]["pending_payment"], true);

    const ApiAck draft = runTask(writer->createDocument(Json{{"document_type_id", 1}, {"lines", Json::array()}}));
    const qint64 local = draft.raw["id"].get<qint64>();
    runTask(writer->addPayment(local, Json{{"amount", 5}, {"date", "2024-07-01"}}));
    const std::string documentUuid = opOfLocal(local)["client_uuid"];
    const Json &payload = queue->ops().back()["payload"];
    EXPECT_EQ(payload["document_id"], documentUuid);
    EXPECT_EQ(payload["document_client_uuid"], documentUuid);

    // Both reach the server, the second against the document it created.
    goOnline();
    EXPECT_EQ(commit(), 3);
    EXPECT_NEAR(kind("documents").find(8)->at("remaining").get<double>(), 60.5, 1e-9);
    const Json refreshed = *held("documents", 8);
    EXPECT_FALSE(refreshed.contains("offline"));
    EXPECT_NEAR(refreshed["remaining"].get<double>(), 60.5, 1e-9);
    const qint64 created = opOfLocal(local)["server_id"].get<qint64>();
    EXPECT_EQ(kind("payments").records().back()["document_id"], created);
}

TEST_F(OfflineWritesTest, ChangesToAQueuedCreationAmendItInPlace)
{
    kind("products").insert(Json{{"id", 3}, {"name", "Stocké"}, {"sync_meta", Json{{"updated_at", "2024-01-02"}}}});
    sync();
    goOffline();
    std::shared_ptr<OfflineWriter> writer = OfflineWrites::maybe();
    const ApiAck created = runTask(writer->createDocument(
        Json{{"document_type_id", 1}, {"lines", Json::array({Json{{"quantity", 1}, {"unit_price", 10}}})}}));
    const qint64 local = created.raw["id"].get<qint64>();
    const Json before = opOfLocal(local);
    // An earlier failed attempt: the amendment starts it over.
    runTask(store->updateOp(QString::fromStdString(before["client_uuid"]), Json{{"status", "error"}, {"attempts", 2}}));
    runTask(queue->reload());

    const ApiAck amended = runTask(writer->updateDocument(
        local, Json{{"notes", "Ajout"}, {"lines", Json::array({Json{{"quantity", 2}, {"unit_price", 10}}})}}));
    EXPECT_TRUE(amended.success);
    EXPECT_EQ(amended.message, "Modification enregistrée hors ligne.");
    ASSERT_EQ(queue->ops().size(), 1u);
    const Json after = opOfLocal(local);
    EXPECT_EQ(after["client_uuid"], before["client_uuid"]);
    EXPECT_EQ(after["seq"], before["seq"]);
    EXPECT_EQ(after["attempts"], 0);
    EXPECT_EQ(after["status"], "pending");
    EXPECT_EQ(after["kind"], "create");
    EXPECT_EQ(after["provisional_number"], before["provisional_number"]);
    EXPECT_EQ(after["payload"]["notes"], "Ajout");
    EXPECT_EQ(after["payload"]["_local"]["total"], 20.0);
    EXPECT_EQ(after["payload"]["_local"]["detail"]["notes"], "Ajout");
    EXPECT_EQ(gateway->provisional["documents"][0]["notes"], "Ajout");

    // An update of a stored record carries its change time.
    runTask(writer->updateProduct(3, Json{{"name", "Changé"}}));
    EXPECT_EQ(queue->ops().back()["base_updated_at"], "2024-01-02");
    EXPECT_EQ((*held("products", 3))["offline"]["pending_update"], true);

    // Deleting the provisional record drops its creation; unknown ids are refused.
    const ApiAck cancelled = runTask(writer->deleteDocument(local));
    EXPECT_EQ(cancelled.message, "Création hors ligne annulée.");
    EXPECT_EQ(statusOf(local), "missing");
    const ApiAck unknown = runTask(writer->updateCustomer(-999, Json{{"name", "X"}}));
    EXPECT_FALSE(unknown.success);
    EXPECT_EQ(unknown.message, "Création hors ligne introuvable.");
    EXPECT_EQ(runTask(writer->deleteCustomer(-999)).message, "Création hors ligne annulée.");
}

// Through the real repositories: the document save while offline answers a
// provisional acknowledgement; after the reconnection the commit gives the
// stored record the server's number.
TEST_F(OfflineWritesTest, RepositoryWritesTakeTheOfflineRoadAndCommitLater)
{
    kind("documents").insert(Json{{"id", 1}, {"document_type_id", 1}, {"document_number", "F-0009"}});
    sync();
    // Taken by another device meanwhile.
    kind("documents").insert(Json{{"id", 2}, {"document_type_id", 1}, {"document_number", "F-0010"}});
    DocumentsRepository documents(*client);
    CustomersRepository customers(*client);

    goOffline();
    const ApiAck ack = runTask(documents.create(Json{{"document_type_id", 1},
                                                    {"lines", Json::array({Json{{"quantity", 1}, {"unit_price", 5}}})}}));
    EXPECT_TRUE(ack.isOffline());
    EXPECT_EQ(ack.raw["provisional"], true);
    EXPECT_EQ(ack.raw["document_number"], "F-0010");
    const qint64 local = ack.raw["id"].get<qint64>();

    // Online as far as the status knows, but the server cannot be reached:
    // the failure hands the write to the device.
    goOnline();
    server.addFault("POST", "/customers", StandinFault::dropped().times(5));
    const ApiAck party = runTask(customers.create(Json{{"name", "Hors réseau"}}));
    EXPECT_TRUE(party.isOffline());
    EXPECT_TRUE(kind("customers").records().empty());
    EXPECT_EQ(server.journalFor("POST", "/documents").size(), 0u);

    goOnline();
    EXPECT_EQ(commit(), 2);
    const qint64 serverId = opOfLocal(local)["server_id"].get<qint64>();
    const std::optional<Json> stored = held("documents", serverId);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)["document_number"], "F-0011");
    EXPECT_EQ(kind("documents").find(serverId)->at("document_number"), "F-0011");
    ASSERT_EQ(queue->renumbers().size(), 1u);
    EXPECT_EQ(queue->renumbers()[0].from, "F-0010");
    EXPECT_EQ(kind("customers").size(), 1);
    EXPECT_FALSE(queue->hasPending());
}

} // namespace
} // namespace pv::test
