#include "standin_client.h"

namespace pv::test {
namespace {

class StandinCollectionTest : public StandinFixture
{
protected:
    void SetUp() override
    {
        StandinFixture::SetUp();
        StandinCollection &customers = server.collection(QStringLiteral("customers"));
        for (int i = 1; i <= 25; ++i)
            customers.insert(Json{{"name", "Client " + std::to_string(i)}, {"city", i % 2 ? "Namur" : "Gent"}});
    }
};

TEST_F(StandinCollectionTest, ListsPageByPageWithPagingFigures)
{
    // A collection without routes of its own ("/customers" answers unpaged
    // without "per_page").
    StandinCollection &contacts = server.collection(QStringLiteral("contacts"));
    for (int i = 1; i <= 25; ++i)
        contacts.insert(Json{{"name", "Client " + std::to_string(i)}, {"city", i % 2 ? "Namur" : "Gent"}});
    struct Case
    {
        QString query;
        int items;
        int currentPage;
        int lastPage;
        int perPage;
        int total;
        const char *firstName;
    };
    const Case cases[] = {
        {"", 20, 1, 2, 20, 25, "Client 1"},
        {"?page=3&per_page=10", 5, 3, 3, 10, 25, "Client 21"},
        {"?page=9&per_page=10", 0, 9, 3, 10, 25, nullptr},
        {"?page=abc&per_page=-4", 20, 1, 2, 20, 25, "Client 1"},
        {"?city=Gent&per_page=5", 5, 1, 3, 5, 12, "Client 2"},
        {"?city=all&name=&sort=city", 20, 1, 2, 20, 25, "Client 1"},
        {"?search=client+2&per_page=50", 7, 1, 1, 50, 7, "Client 2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        const HttpResult result = sendJson("GET", "/contacts" + c.query, nullptr, token);
        ASSERT_EQ(result.status, 200);
        const Json page = result.json();
        EXPECT_EQ(page["data"].size(), size_t(c.items));
        EXPECT_EQ(page["meta"], (Json{{"current_page", c.currentPage}, {"last_page", c.lastPage},
                                      {"per_page", c.perPage}, {"total", c.total}}));
        if (c.firstName) {
            EXPECT_EQ(page["data"][0]["name"], c.firstName);
        }
    }
}

TEST_F(StandinCollectionTest, CreatesReadsUpdatesAndDeletes)
{
    const HttpResult created = sendJson("POST", "/customers",
                                        Json{{"id", 3}, {"name", "Zuriru"}, {"vat_number", "BE0456.789.133"}}, token);
    ASSERT_EQ(created.status, 201);
    const Json ack = created.json();
    EXPECT_EQ(ack["success"], true);
    EXPECT_TRUE(ack["message"].is_string());
    // A new id is assigned whatever the body says; the body's key order is kept.
    EXPECT_EQ(ack["data"], (Json{{"id", 26}, {"name", "Zuriru"}, {"vat_number", "BE0456.789.133"}}));

    EXPECT_EQ(sendJson("GET", "/customers/26", nullptr, token).json()["data"]["name"], "Zuriru");

    const Json patched = sendJson("PATCH", "/customers/26", Json{{"city", "Liège"}, {"id", 99}}, token).json();
    EXPECT_EQ(patched["success"], true);
    EXPECT_EQ(patched["data"],
              (Json{{"id", 26}, {"name", "Zuriru"}, {"vat_number", "BE0456.789.133"}, {"city", "Liège"}}));
    EXPECT_EQ(sendJson("PUT", "/customers/26", Json{{"name", "Zuriru SRL"}}, token).json()["data"]["city"], "Liège");
    EXPECT_EQ((*server.collection(QStringLiteral("customers")).find(26))["name"], "Zuriru SRL");

    const HttpResult deleted = sendJson("DELETE", "/customers/26", nullptr, token);
    EXPECT_EQ(deleted.status, 200);
    EXPECT_EQ(deleted.json()["success"], true);
    EXPECT_EQ(sendJson("GET", "/customers/26", nullptr, token).status, 404);
    EXPECT_EQ(sendJson("DELETE", "/customers/26", nullptr, token).status, 404);
    EXPECT_EQ(sendJson("PATCH", "/customers/26", Json{{"a", 1}}, token).status, 404);
    EXPECT_EQ(sendJson("GET", "/customers/abc", nullptr, token).status, 404);
    EXPECT_EQ(sendJson("POST", "/customers", Json::array({1, 2}), token).status, 422);
    // Collections are private.
    EXPECT_EQ(sendJson("GET", "/customers").status, 401);
    EXPECT_EQ(sendJson("POST", "/customers", Json{{"name", "x"}}).status, 401);
    EXPECT_EQ(server.collection(QStringLiteral("customers")).size(), 25);
}

TEST_F(StandinCollectionTest, NestedCollectionNamesAndExplicitRoutesFirst)
{
    server.collection(QStringLiteral("shop/beneficiaries")).insert(Json{{"first_name", "Eva"}});
    EXPECT_EQ(sendJson("GET", "/shop/beneficiaries", nullptr, token).json()["meta"]["total"], 1);
    EXPECT_EQ(sendJson("GET", "/shop/beneficiaries/1", nullptr, token).json()["data"]["first_name"], "Eva");

    server.addRoute("GET", QStringLiteral("/customers/{id}"), [](const StandinRequest &request) {
        return StandinResponse::json(200, Json{{"custom", request.param(QStringLiteral("id")).toStdString()}});
    });
    EXPECT_EQ(sendJson("GET", "/customers/7", nullptr, token).json(), (Json{{"custom", "7"}}));
    // Methods without an explicit route still reach the collection.
    EXPECT_EQ(sendJson("DELETE", "/customers/7", nullptr, token).status, 200);
    server.addRoute("POST", QStringLiteral("/reports/{kind}"), [](const StandinRequest &) {
        return StandinResponse::json(200, Json::object());
    });
    EXPECT_EQ(sendJson("GET", "/reports/vat", nullptr, token).status, 405);
    EXPECT_EQ(sendJson("GET", "/reports/vat/2026", nullptr, token).status, 404);
}

} // namespace
} // namespace pv::test
