#include "offline_fixture.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "offline/gateway/offline_device_gateway.h"
#include "offline/network/network_status.h"
#include "standin_server.h"
#include "support/fake_clock.h"

namespace pv::test {
namespace {

// The gateway installed in a real client, talking to the stand-in on
// loopback; the network state is driven by the test.
class OfflineGatewayTest : public OfflineFixture
{
protected:
    void SetUp() override
    {
        OfflineFixture::SetUp();
        ASSERT_TRUE(server.listen());
        const qint64 user = server.addUser(Json{{"email", "an@example.be"}}, "pw");
        client = std::make_unique<ApiClient>(server.baseUrlText());
        client->setToken(server.issueToken(user));
        network.dnsLookup = [] { return answer(false); };
        network.probe = [] { return answer(false); };
        gateway = std::make_shared<OfflineDeviceGateway>(
            &network, [this] { return std::optional<qint64>(shop); }, [this] { return attached ? store : nullptr; });
        client->setGateway(gateway);
        openStore();
    }
    void TearDown() override
    {
        client.reset();
        OfflineFixture::TearDown();
    }

    static QCoro::Task<bool> answer(bool value) { co_return value; }

    void goOffline() { network.markOffline(QStringLiteral("interface")); }
    Json get(const QString &path, std::optional<Json> query = std::nullopt)
    {
        ApiGetOptions options;
        if (query)
            options.withQuery(*query);
        return runTask(client->get(path, options));
    }
    // The client's failure code for a GET, or none when it answered.
    std::optional<QString> failureOf(const QString &path, std::optional<Json> query = std::nullopt)
    {
        try {
            get(path, std::move(query));
        } catch (const ApiException &error) {
            return error.code().value_or(QStringLiteral("?"));
        }
        return std::nullopt;
    }
    void route(const QString &path, Json body)
    {
        server.addRoute("GET", path, [body](const StandinRequest &) { return StandinResponse::json(200, body); });
    }

    FakeClock clock;
    StandinServer server;
    std::unique_ptr<ApiClient> client;
    NetworkStatus network;
    std::shared_ptr<OfflineDeviceGateway> gateway;
    qint64 shop = 1;
    bool attached = true;
};

TEST_F(OfflineGatewayTest, RecordsOnlineAnswersAndServesThemOfflineForTheSameQuery)
{
    route("/dashboard", Json{{"revenue", 1200}});
    route("/me", Json{{"user", {{"id", 7}}}});
    route("/sync/manifest", Json{{"entities", Json::object()}});
    server.addRoute("GET", "/login", [](const StandinRequest &) { return StandinResponse::json(200, Json{{"x", 1}}); },
                    StandinAccess::Public);
    get("/dashboard", Json{{"period", "month"}, {"a", 1}});
    get("/me");
    get("/sync/manifest");
    get("/login");
    processEvents();

    goOffline();
    const size_t before = server.journal().size();
    const Json dashboard = get("/dashboard", Json{{"a", 1}, {"period", "month"}});
    EXPECT_EQ(dashboard["revenue"], 1200);
    EXPECT_EQ(dashboard["_offline"], true);
    EXPECT_EQ(dashboard["_cached"], true);
    EXPECT_EQ(failureOf("/dashboard", Json{{"a", 2}, {"period", "month"}}), QStringLiteral("OFFLINE"));
    // User-scoped answers serve whatever the company.
    shop = 2;
    EXPECT_EQ(get("/me")["user"]["id"], 7);
    EXPECT_EQ(failureOf("/dashboard", Json{{"a", 1}, {"period", "month"}}), QStringLiteral("OFFLINE"));
    EXPECT_EQ(failureOf("/sync/manifest"), QStringLiteral("OFFLINE"));
    EXPECT_EQ(failureOf("/login"), QStringLiteral("OFFLINE"));
    EXPECT_EQ(server.journal().size(), before) << "nothing may reach the server while offline";
}

TEST_F(OfflineGatewayTest, CacheAndFileKeys)
{
    EXPECT_EQ(OfflineDeviceGateway::cacheKey("/documents", std::nullopt), "/documents");
    EXPECT_EQ(OfflineDeviceGateway::cacheKey("/documents", Json::object()), "/documents");
    EXPECT_EQ(OfflineDeviceGateway::cacheKey("/documents", Json{{"b", 2}, {"a", 1}, {"s", "x y/é"}, {"n", nullptr}}),
              "/documents?a=1&b=2&n=&s=x y/é");
    EXPECT_EQ(OfflineDeviceGateway::fileKey("https://api.pelvaro.be/api/mobile/documents/42/pdf?download=1#top"),
              "/documents/42/pdf");
    EXPECT_EQ(OfflineDeviceGateway::fileKey("/api/storage/logo.png"), "/storage/logo.png");
    EXPECT_EQ(OfflineDeviceGateway::fileKey("/apidocs/x"), "docs/x");
    EXPECT_EQ(OfflineDeviceGateway::fileKey("/documents/1/pdf"), "/documents/1/pdf");
}

TEST_F(OfflineGatewayTest, ResolvesRecordsByIdWithProvisionalOnesAndParties)
{
    runTask(store->putEntities("documents", 1, {
        Json{{"id", 5}, {"document_number", "F-5"}, {"customer_id", 3}, {"total", "100,50"}, {"remaining", 20},
             {"detail", {{"id", 5}, {"lines", {{{"label", "Porte"}}}}, {"notes", "n"}}}},
        Json{{"id", 6}, {"customer_id", "3"}, {"amount_ttc", 10}, {"edit_lines", {{{"label", "Vis"}}}}},
    }));
    runTask(store->putEntities("customers", 1, {Json{{"id", 3}, {"company", "Dubois"}, {"notes", {{{"t", "x"}}}}}}));
    runTask(store->putEntities("product_categories", 1, {Json{{"id", 1}, {"name", "Bois"}}, Json{{"id", 2}, {"parent_id", 1}}}));
    runTask(store->putEntities("products", 1, {Json{{"id", 9}, {"category_id", 1}}, Json{{"id", 10}, {"category_id", 2}}}));
    gateway->provisional["documents"] = {
        Json{{"id", -4}, {"document_number", "F-7"}, {"offline", {{"provisional", true}, {"client_uuid", "u-4"}}}}};
    goOffline();

    const Json document = get("/documents/5");
    EXPECT_EQ(document["document"]["lines"][0]["label"], "Porte");
    EXPECT_EQ(document["_offline"], true);
    EXPECT_FALSE(document.contains("_cached"));
    EXPECT_EQ(get("/documents/5/lines")["data"][0]["label"], "Porte");
    EXPECT_EQ(get("/documents/6/lines")["data"][0]["label"], "Vis");
    EXPECT_EQ(get("/documents/6/transactions")["data"], Json::array());

    const Json provisional = get("/documents/-4");
    EXPECT_EQ(provisional["document"]["document_number"], "F-7");
    EXPECT_EQ(provisional["document"]["offline"]["client_uuid"], "u-4");

    const Json detail = get("/customers/3/detail");
    EXPECT_EQ(detail["customer"]["company"], "Dubois");
    EXPECT_EQ(detail["documents"].size(), 2u);
    EXPECT_EQ(detail["stats"]["documents"], 2);
    EXPECT_DOUBLE_EQ(detail["stats"]["total"].get<double>(), 110.5);
    EXPECT_DOUBLE_EQ(detail["stats"]["remaining"].get<double>(), 20.0);
    EXPECT_EQ(get("/customers/3/notes")["data"][0]["t"], "x");
    EXPECT_EQ(get("/customers/3/delivery-addresses")["data"], Json::array());
    EXPECT_EQ(get("/product-categories/1/products")["data"].size(), 1u);
    EXPECT_EQ(get("/product-categories/1/children")["data"][0]["id"], 2);
    EXPECT_EQ(get("/products/9/detail")["product"]["id"], 9);

    // Unknown rests and absent ids have no device answer...
    EXPECT_EQ(failureOf("/documents/5/history"), QStringLiteral("OFFLINE"));
    EXPECT_EQ(failureOf("/customers/99"), QStringLiteral("OFFLINE"));
    // ...unless that very request was recorded online.
    runTask(gateway->record("/documents/5/history", std::nullopt, Json{{"data", {1, 2}}}));
    const Json history = get("/documents/5/history");
    EXPECT_EQ(history["data"].size(), 2u);
    EXPECT_EQ(history["_cached"], true);
}

TEST_F(OfflineGatewayTest, DocumentEditIsSynthesizedUntilTheRealAnswerIsRecorded)
{
    runTask(store->putEntities("documents", 1, {Json{{"id", 5}, {"edit_lines", {{{"label", "Porte"}}}}}}));
    runTask(store->putEntities("customers", 1, {Json{{"id", 3}}}));
    gateway->provisional["customers"] = {Json{{"id", -1}}};
    const Json recorded = {{"data", {{"document_types", {{{"id", 2}}}}, {"taxes", {{{"rate", 21}}}}}}};
    runTask(gateway->record("/documents/77/edit", std::nullopt, recorded));
    goOffline();

    const Json built = get("/documents/5/edit");
    EXPECT_EQ(built["_synthesized"], true);
    EXPECT_EQ(built["data"]["document"]["id"], 5);
    EXPECT_EQ(built["data"]["lines"][0]["label"], "Porte");
    EXPECT_EQ(built["data"]["clients"].size(), 2u);
    EXPECT_EQ(built["data"]["clients"][0]["id"], -1);
    EXPECT_EQ(built["data"]["taxes"][0]["rate"], 21);
    EXPECT_EQ(built["data"]["attributes"], Json::array());

    runTask(gateway->record("/documents/5/edit", std::nullopt, Json{{"data", {{"real", true}}}}));
    const Json real = get("/documents/5/edit");
    EXPECT_EQ(real["data"]["real"], true);
    EXPECT_FALSE(real.contains("_synthesized"));
}

TEST_F(OfflineGatewayTest, CollectionsAnswerFromRecordsAndFallBackWhenTheEmulationRefuses)
{
    // Never synchronised: still an empty page.
    goOffline();
    EXPECT_EQ(get("/documents")["pagination"]["total"], 0);
    EXPECT_EQ(get("/customers")["last_page"], 1);
    EXPECT_EQ(get("/product-categories")["data"], Json::array());

    runTask(store->putEntities("products", 1, {Json{{"id", 1}, {"name", "Vis"}}}));
    runTask(gateway->record("/products", Json{{"per_page", 1}}, Json{{"stock_enabled", true}, {"data", Json::array()}}));
    const Json products = get("/products", Json{{"search", "vis"}});
    EXPECT_EQ(products["stock_enabled"], true);
    EXPECT_EQ(products["products"][0]["name"], "Vis");

    // A page below 1 is refused by the emulation: the recorded answer serves.
    EXPECT_EQ(failureOf("/customers", Json{{"page", 0}}), QStringLiteral("OFFLINE"));
    runTask(gateway->record("/customers", Json{{"page", 0}}, Json{{"data", {{{"id", 1}}}}}));
    EXPECT_EQ(get("/customers", Json{{"page", 0}})["_cached"], true);
}

TEST_F(OfflineGatewayTest, WithoutAnAttachedStoreNothingIsAnsweredOrRecorded)
{
    attached = false;
    route("/dashboard", Json{{"a", 1}});
    get("/dashboard");
    processEvents();
    attached = true;
    EXPECT_FALSE(runTask(store->getKv(1, "/dashboard")).has_value());
    attached = false;
    goOffline();
    EXPECT_EQ(failureOf("/documents"), QStringLiteral("OFFLINE"));
    EXPECT_FALSE(runTask(gateway->resolveBytes("/documents/1/pdf")).has_value());
}

TEST_F(OfflineGatewayTest, ANetworkFailureIsAnsweredFromTheDeviceAndConfirmedBeforeGoingOffline)
{
    runTask(store->putEntities("customers", 1, {Json{{"id", 3}, {"company", "Dubois"}}}));
    server.addFault("GET", "/customers/{id}", StandinFault::dropped());
    const Json answer = get("/customers/3");
    EXPECT_EQ(answer["data"]["company"], "Dubois");
    EXPECT_EQ(answer["_offline"], true);
    // The failure is believed only after the confirmation probes, 2 s later.
    EXPECT_TRUE(network.online());
    clock.advance(std::chrono::seconds(2));
    processEvents();
    EXPECT_FALSE(network.online());
    // A successful exchange brings it back.
    server.clearFaults();
    network.markOnline();
    route("/ping", Json::object());
    get("/ping");
    EXPECT_TRUE(network.online());
}

TEST_F(OfflineGatewayTest, DownloadsAreAnsweredFromStoredFilesOffline)
{
    runTask(store->putFile(1, "/documents/5/pdf", "%PDF-5", "pdf"));
    goOffline();
    EXPECT_EQ(runTask(client->getBytes("/documents/5/pdf")), QByteArray("%PDF-5"));
    EXPECT_EQ(runTask(gateway->resolveBytes(server.baseUrlText() + "/documents/5/pdf?x=1")), QByteArray("%PDF-5"));
    EXPECT_THROW(runTask(client->getBytes("/documents/6/pdf")), ApiException);
}

} // namespace
} // namespace pv::test
