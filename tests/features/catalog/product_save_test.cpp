// Saving the product form and the quick edit against the stand-in.
#include "catalog_fixture.h"
#include "features/catalog/product_form/product_form_controller.h"
#include "features/catalog/product_form/product_quick_edit_state.h"
#include "standin_fault.h"

namespace pv::catalog {
namespace {

using test::runTask;

class ProductSaveTest : public test::CatalogFixture
{
protected:
    qint64 seedDoor()
    {
        return addProduct(Json{{"name", "Porte"}, {"sale_price", 100}, {"current_stock", 10},
                               {"warehouse_stock", Json::array({Json{{"warehouse_id", 1}, {"name", "Atelier"}, {"quantity", 6}},
                                                               Json{{"warehouse_id", 2}, {"name", "Dépôt principal"},
                                                                    {"is_default", true}, {"quantity", 4}}})},
                               {"images", Json::array({Json{{"id", 30}, {"name", "a.png"}, {"url", "/a"}},
                                                       Json{{"id", 31}, {"name", "b.png"}, {"url", "/b"}, {"is_default", true}}})}})
            ["id"].get<qint64>();
    }
};

TEST_F(ProductSaveTest, SimpleFormMovesTheStockChangeToTheDefaultWarehouse)
{
    const qint64 id = seedDoor();
    ProductFormController form(id);
    runTask(form.load(repos.get()));
    ASSERT_FALSE(form.state().loadError.has_value());
    form.state().setText(PF::stockQty, QStringLiteral("12"));
    const ProductSaveOutcome outcome = runTask(form.save(repos.get()));
    EXPECT_EQ(outcome.kind, ProductSaveOutcome::Kind::saved);
    EXPECT_EQ(outcome.message, QStringLiteral("Produit mis à jour."));
    const auto sent = bodies("PUT", QStringLiteral("/products/{id}/full"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["warehouse_stock"].dump(), R"([{"warehouse_id":2,"quantity":6}])");
    EXPECT_FALSE(sent[0].contains("simple_stock"));
    const Json *stored = products().find(id);
    EXPECT_EQ((*stored)["warehouse_stock"][0]["quantity"], 6);
    EXPECT_EQ((*stored)["warehouse_stock"][1]["quantity"], 6);
    EXPECT_EQ((*stored)["current_stock"], 12);
}

TEST_F(ProductSaveTest, UnreadableNumbersSendNothing)
{
    const qint64 id = seedDoor();
    for (const auto &[field, typed] : {std::pair{PF::stockQty, QStringLiteral("douze")},
                                       std::pair{PF::priceHt, QStringLiteral("12,5,0")}}) {
        SCOPED_TRACE(typed.toStdString());
        ProductFormController form(id);
        runTask(form.load(repos.get()));
        form.state().setText(field, typed);
        const ProductSaveOutcome outcome = runTask(form.save(repos.get()));
        EXPECT_EQ(outcome.kind, ProductSaveOutcome::Kind::invalid);
        EXPECT_EQ(form.state().validate().fieldErrors.count(field), 1u);
        EXPECT_FALSE(form.state().saving);
    }
    EXPECT_EQ(requests("PUT", QStringLiteral("/products/{id}/full")), 0u);
}

TEST_F(ProductSaveTest, CompleteFormNeverSendsUnchangedWarehouses)
{
    const qint64 id = seedDoor();
    ProductFormController form(id);
    runTask(form.load(repos.get()));
    form.state().fullMode = true;
    form.state().setWarehouseQty(1, QStringLiteral("9"));
    EXPECT_EQ(runTask(form.save(repos.get())).kind, ProductSaveOutcome::Kind::saved);
    const auto sent = bodies("PUT", QStringLiteral("/products/{id}/full"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["warehouse_stock"].dump(), R"([{"warehouse_id":1,"quantity":9}])");
    EXPECT_EQ((*products().find(id))["current_stock"], 13);
}

TEST_F(ProductSaveTest, RefusalsAndFailuresKeepThePageOpen)
{
    struct Row
    {
        const char *name;
        StandinFault fault;
        ProductSaveOutcome::Kind kind;
        QString message;
    };
    const Row rows[] = {
        {"success false without message", StandinFault::answer(200, Json{{"success", false}}),
         ProductSaveOutcome::Kind::refused, QStringLiteral("Enregistrement refusé.")},
        {"success false with message", StandinFault::answer(200, Json{{"success", false}, {"message", "Doublon"}}),
         ProductSaveOutcome::Kind::refused, QStringLiteral("Doublon")},
        {"server error", StandinFault::answer(500, Json{{"message", "Panne"}}), ProductSaveOutcome::Kind::failed,
         QStringLiteral("Panne")},
    };
    const qint64 id = seedDoor();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearFaults();
        StandinFault fault = row.fault;
        fault.remaining = 1;
        server.addFault("PUT", QStringLiteral("/products/{id}/full"), fault);
        ProductFormController form(id);
        runTask(form.load(repos.get()));
        const ProductSaveOutcome outcome = runTask(form.save(repos.get()));
        EXPECT_EQ(outcome.kind, row.kind);
        EXPECT_EQ(outcome.message, row.message);
        EXPECT_FALSE(form.state().saving);
    }
}

TEST_F(ProductSaveTest, ImageSyncDeletesUploadsStarredFirstAndOrders)
{
    const qint64 id = seedDoor();
    ProductFormController form(id);
    runTask(form.load(repos.get()));
    ProductFormState &s = form.state();
    s.images.removeFirst(); // 30 removed, 31 stays
    s.pendingImages = {PendingProductImage{QByteArray("first"), QStringLiteral("one.png")},
                       PendingProductImage{QByteArray("second"), QStringLiteral("two.png")}};
    s.pendingPrimaryIndex = 1;
    const ProductSaveOutcome outcome = runTask(form.save(repos.get()));
    EXPECT_EQ(outcome.kind, ProductSaveOutcome::Kind::saved);
    EXPECT_FALSE(outcome.imagesFailed);

    std::vector<QString> calls;
    for (const StandinJournalEntry &e : server.journal())
        if (e.segments.size() >= 3 && e.segments[2] == QLatin1String("images"))
            calls.push_back(QString::fromLatin1(e.method) + QLatin1Char(' ') + QString::fromLatin1(e.path));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], QStringLiteral("DELETE /products/%1/images/30").arg(id));
    EXPECT_EQ(calls[1], QStringLiteral("POST /products/%1/images").arg(id));
    EXPECT_EQ(calls[2], QStringLiteral("PUT /products/%1/images/order").arg(id));

    const auto uploads = server.journalFor("POST", QStringLiteral("/products/{id}/images"));
    QStringList names;
    QByteArray setDefault;
    for (const StandinPart &part : uploads[0].parts) {
        if (part.name == QLatin1String("images[]"))
            names << part.fileName;
        if (part.name == QLatin1String("set_default"))
            setDefault = part.body;
    }
    EXPECT_EQ(names, (QStringList{"two.png", "one.png"}));
    EXPECT_EQ(setDefault, "1");

    const Json order = bodies("PUT", QStringLiteral("/products/{id}/images/order"))[0];
    const Json stored = (*products().find(id))["images"];
    ASSERT_EQ(order["order"].size(), 3u);
    EXPECT_EQ(order["order"][0]["id"], 31);
    EXPECT_EQ(order["order"][1]["name"], "two.png");
    EXPECT_EQ(order["primary_image_id"], order["order"][1]["id"]);
    EXPECT_EQ(stored[1]["is_default"], true);
}

TEST_F(ProductSaveTest, QuickEditSendsTheDeltaWithoutWarehousesAndALevelWithThem)
{
    struct Row
    {
        const char *name;
        Json warehouses;
        QString typed;
        const char *key;
        const char *sent;
        double stored;
    };
    const Row rows[] = {
        {"no warehouse rows", Json::array(), QStringLiteral("12"), "simple_stock", "2", 12},
        {"default warehouse", Json::array({Json{{"warehouse_id", 1}, {"quantity", 7}, {"is_default", true}},
                                          Json{{"warehouse_id", 2}, {"quantity", 3}}}),
         QStringLiteral("12"), "warehouse_stock", R"([{"warehouse_id":1,"quantity":9}])", 12},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        const qint64 id = addProduct(Json{{"current_stock", 10}, {"warehouse_stock", row.warehouses}})["id"].get<qint64>();
        const ProductFullBundle loaded = runTask(repos->products->full(id));
        QuickEditState quick;
        quick.fill(loaded.product, loaded.meta);
        quick.setText(QuickEditState::Field::stock, row.typed);
        ASSERT_TRUE(quick.check().empty());
        runTask(repos->products->updateFull(id, quick.payload()));
        const Json body = bodies("PUT", QStringLiteral("/products/{id}/full"))[0];
        EXPECT_EQ(body[row.key].dump(), row.sent);
        EXPECT_EQ((*products().find(id))["current_stock"].get<double>(), row.stored);
    }
    QuickEditState bad;
    bad.fill(runTask(repos->products->full(seedDoor())).product, ProductFormMeta());
    bad.setText(QuickEditState::Field::stock, QStringLiteral("beaucoup"));
    EXPECT_EQ(bad.check().count(QuickEditState::Field::stock), 1u);
}

} // namespace
} // namespace pv::catalog

namespace pv::catalog {
namespace {

class ProductLoadTest : public test::CatalogFixture
{
};

TEST_F(ProductLoadTest, LoadFailuresBecomeTheErrorStateOrExpireTheSession)
{
    struct Row
    {
        const char *name;
        std::optional<StandinFault> fault;
        qint64 id;
        std::optional<QString> error;
        bool expired;
    };
    const Row rows[] = {
        {"unknown product", std::nullopt, 999, QStringLiteral("Produit introuvable"), false},
        {"server error without message", StandinFault::answer(500, Json::object()), 1, QStringLiteral("Erreur serveur (500)"), false}, // the client's own text
        {"session gone", StandinFault::answer(401, Json{{"message", "Unauthenticated."}}), 1, std::nullopt, true},
    };
    addProduct(Json{{"id", 1}});
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearFaults();
        if (row.fault)
            server.addFault("GET", QStringLiteral("/products/{id}/full"), *row.fault);
        ProductFormController form(row.id);
        test::runTask(form.load(repos.get()));
        EXPECT_FALSE(form.state().loading);
        EXPECT_EQ(form.state().loadError, row.error);
        EXPECT_EQ(form.state().sessionExpired, row.expired);
    }
}

} // namespace
} // namespace pv::catalog
