#include "api_fixture.h"

#include "core/api/api_transport_error.h"
#include "core/presence/app_presence.h"
#include "support/fake_clock.h"

using namespace std::chrono_literals;

namespace pv::test {
namespace {

std::vector<std::chrono::milliseconds> *recordedWaits = nullptr;

// Stands in for the wait between attempts: records it and returns at once.
QCoro::Task<void> recordWait(std::chrono::milliseconds wait)
{
    if (recordedWaits)
        recordedWaits->push_back(wait);
    co_return;
}

class ApiClientTest : public ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        recordedWaits = &waits;
        ApiClient::retrySleep = &recordWait;
    }
    void TearDown() override
    {
        recordedWaits = nullptr;
        ApiFixture::TearDown();
    }

    std::vector<std::chrono::milliseconds> waits;
};

QList<QByteArray> headerNames(const StandinJournalEntry &entry)
{
    QList<QByteArray> names;
    for (const auto &header : entry.headers)
        names.append(header.first.toLower());
    return names;
}

TEST_F(ApiClientTest, SendsHeadersInOrderAndTheQueryAsAnOrderedForm)
{
    route("GET", "/documents", StandinResponse::json(200, Json{{"data", Json::array()}}));
    client->setToken(QStringLiteral("tok-123"));
    Json query = Json::object();
    query["page"] = 2;
    query["per_page"] = 20;
    query["q"] = "a b&c=é+'*";
    query["none"] = nullptr;
    query["ratio"] = 1.5;
    query["flag"] = true;
    runTask(client->get(QStringLiteral("/documents"), ApiGetOptions().withQuery(query)));

    ASSERT_EQ(server.journal().size(), 1u);
    const StandinJournalEntry &entry = server.journal().front();
    EXPECT_EQ(entry.path, "/documents");
    EXPECT_EQ(entry.rawQuery, "page=2&per_page=20&q=a+b%26c%3D%C3%A9%2B'*&none=null&ratio=1.5&flag=true");

    const QList<QByteArray> names = headerNames(entry);
    const QList<QByteArray> ours = {"accept", "content-type", "authorization", "x-pv-client", "x-pv-presence",
                                    "x-pv-device"};
    qsizetype previous = -1;
    for (const QByteArray &name : ours) {
        const qsizetype at = names.indexOf(name);
        ASSERT_GE(at, 0) << name.constData();
        EXPECT_GT(at, previous) << name.constData() << " out of order";
        previous = at;
    }
    EXPECT_EQ(entry.header("Accept"), "application/json");
    EXPECT_EQ(entry.header("Content-Type"), "application/json");
    EXPECT_EQ(entry.header("Authorization"), "Bearer tok-123");
    EXPECT_EQ(entry.header("X-PV-Client"), "desktop-macos");
    EXPECT_EQ(entry.header("X-PV-Presence"), "foreground");
    EXPECT_EQ(entry.header("X-PV-Device"), AppPresence::device().toLatin1());
    EXPECT_FALSE(entry.hasHeader("Cookie"));

    client->setToken(std::nullopt);
    runTask(client->get(QStringLiteral("/documents")));
    EXPECT_FALSE(server.journal().back().hasHeader("Authorization")) << "signed out: no token";
}

TEST_F(ApiClientTest, AQueryMapReplacesTheQueryWrittenInThePath)
{
    route("GET", "/search", StandinResponse::json(200, Json::object()));
    runTask(client->get(QStringLiteral("/search?x=1&y=a%20b")));
    EXPECT_EQ(server.journal().back().rawQuery, "x=1&y=a%20b");
    runTask(client->get(QStringLiteral("/search?x=1"), ApiGetOptions().withQuery(Json{{"z", "2"}})));
    EXPECT_EQ(server.journal().back().rawQuery, "z=2");
}

TEST_F(ApiClientTest, ThreeRateLimitsGiveThreeRequestsWithGrowingWaits)
{
    server.addFault("GET", "/busy", StandinFault::rateLimited());
    const auto failure = apiFailure(client->get(QStringLiteral("/busy")));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->statusCode(), 429);
    EXPECT_EQ(server.journal().size(), 3u);
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_GE(waits[0], 2150ms);
    EXPECT_LE(waits[0], 2649ms);
    EXPECT_GE(waits[1], 4150ms);
    EXPECT_LE(waits[1], 4649ms);
}

TEST_F(ApiClientTest, RetryRulesOfRateLimits)
{
    struct Case
    {
        const char *name;
        QByteArray method;
        QString path;
        StandinFault fault;
        size_t requests;
        std::optional<std::chrono::milliseconds> firstWaitAtLeast;
    };
    StandinFault otherCode = StandinFault::answer(429, Json{{"code", "limit"}, {"message", "Quota"}});
    const Case cases[] = {
        {"header of 30 s", "GET", "/a", StandinFault::rateLimited(std::nullopt, "30"), 1, std::nullopt},
        {"header of 20 s", "GET", "/b", StandinFault::rateLimited(std::nullopt, " 20 ").times(1), 2, 20150ms},
        {"decimal body delay", "GET", "/c", StandinFault::rateLimited(1.9).times(1), 2, 1150ms},
        {"another code", "GET", "/d", otherCode, 1, std::nullopt},
        {"sign-in", "POST", "/login", StandinFault::rateLimited(), 1, std::nullopt},
        {"two-factor", "POST", "/two-factor/verify", StandinFault::rateLimited(), 1, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearJournal();
        server.clearFaults();
        waits.clear();
        server.addFault(c.method, c.path, c.fault);
        route(c.method, c.path, StandinResponse::json(200, Json{{"ok", true}}));
        try {
            if (c.method == "GET")
                runTask(client->get(c.path));
            else
                runTask(client->post(c.path));
        } catch (const ApiException &e) {
            EXPECT_EQ(e.statusCode(), 429);
        }
        EXPECT_EQ(server.journal().size(), c.requests);
        if (c.firstWaitAtLeast) {
            ASSERT_EQ(waits.size(), 1u);
            EXPECT_GE(waits[0], *c.firstWaitAtLeast);
            EXPECT_LE(waits[0], *c.firstWaitAtLeast + 499ms);
        } else {
            EXPECT_TRUE(waits.empty());
        }
    }
}

TEST_F(ApiClientTest, RedirectsAreNotFollowed)
{
    route("GET", "/moved", StandinResponse::json(302, Json{{"moved", true}}).withHeader("Location", server.baseUrl().toString().toUtf8() + "/target"));
    route("POST", "/elsewhere", StandinResponse::json(307, Json::object()).withHeader("Location", "https://example.invalid/steal"));
    route("GET", "/target", StandinResponse::json(200, Json{{"target", true}}));
    client->setToken(QStringLiteral("secret-token"));

    EXPECT_EQ(runTask(client->get(QStringLiteral("/moved"))), (Json{{"moved", true}}));
    EXPECT_EQ(runTask(client->post(QStringLiteral("/elsewhere"))), Json::object());
    EXPECT_EQ(server.journal().size(), 2u);
    EXPECT_TRUE(server.journalFor("GET", "/target").empty());
}

TEST_F(ApiClientTest, TheBaseUrlMustBeSecureOrLoopbackAndPathsStayOnItsHost)
{
    EXPECT_THROW(ApiClient(QStringLiteral("http://api.example.be/api/mobile")), std::invalid_argument);
    EXPECT_THROW(ApiClient(QStringLiteral("ftp://127.0.0.1/api")), std::invalid_argument);
    EXPECT_NO_THROW(ApiClient(QStringLiteral("https://api.example.be/api/mobile")));
    EXPECT_NO_THROW(ApiClient(QStringLiteral("http://localhost:8080/api/mobile/")));
    EXPECT_NO_THROW(ApiClient(QStringLiteral("http://[::1]:8080/api/mobile")));

    ApiClient bare(QStringLiteral("https://api.example.be"));
    EXPECT_THROW(runTask(bare.get(QStringLiteral(".evil.example/x"))), std::invalid_argument);
}

TEST_F(ApiClientTest, OfflineReadsAnswerFromTheDeviceOrFail)
{
    auto gateway = installGateway();
    gateway->offline = true;
    gateway->knownGets.insert(QStringLiteral("/documents"), Json{{"data", Json::array({1})}});

    const Json answer = runTask(client->get(QStringLiteral("/documents")));
    EXPECT_EQ(answer["data"], Json::array({1}));
    EXPECT_EQ(answer["_offline"], true);

    const auto failure = apiFailure(client->get(QStringLiteral("/customers")));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->statusCode(), 0);
    EXPECT_EQ(failure->code(), QStringLiteral("OFFLINE"));
    EXPECT_EQ(failure->message(), ApiClient::offlineMessage());
    EXPECT_TRUE(server.journal().empty()) << "nothing is sent while offline";
}

TEST_F(ApiClientTest, OfflineWritesAreTriedOnlyWithANetworkInterface)
{
    route("POST", "/notes", StandinResponse::json(201, Json{{"id", 9}}));
    auto gateway = installGateway();
    gateway->offline = true;

    gateway->networkInterface = true;
    EXPECT_EQ(runTask(client->post(QStringLiteral("/notes"))), (Json{{"id", 9}}));
    EXPECT_EQ(server.journal().size(), 1u);
    EXPECT_EQ(server.journal().front().body, "{}");
    EXPECT_EQ(gateway->networkOk, 1);

    gateway->networkInterface = false;
    const auto failure = apiFailure(client->post(QStringLiteral("/notes")));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code(), QStringLiteral("OFFLINE"));
    EXPECT_EQ(failure->message(), ApiClient::offlineWriteMessage());
    EXPECT_EQ(server.journal().size(), 1u);
}

TEST_F(ApiClientTest, OnlineReadsAreRecordedForOfflineUse)
{
    route("GET", "/products", StandinResponse::json(200, Json{{"data", Json::array({"p"})}}));
    auto gateway = installGateway();
    runTask(client->get(QStringLiteral("/products")));
    ASSERT_EQ(gateway->recorded.size(), 1u);
    EXPECT_EQ(gateway->recorded.front().first, QStringLiteral("/products"));
    EXPECT_EQ(gateway->networkOk, 1);
}

TEST_F(ApiClientTest, ATimedOutReadTellsTheGatewayAndAnswersFromTheDevice)
{
    FakeClock clock;
    server.addFault("GET", "/documents", StandinFault::delayed(60s));
    auto gateway = installGateway();
    gateway->knownGets.insert(QStringLiteral("/documents"), Json{{"data", Json::array()}});

    auto task = client->get(QStringLiteral("/documents"));
    ASSERT_TRUE(waitForRequests(1));
    clock.advance(24s);
    processEvents();
    EXPECT_EQ(gateway->networkErrors, 0) << "the deadline covers the whole exchange, 25 s";
    clock.advance(1s);
    const Json answer = runTask(std::move(task));
    EXPECT_EQ(answer["_offline"], true);
    EXPECT_EQ(gateway->networkErrors, 1);
}

TEST_F(ApiClientTest, ANetworkFailureWithoutGatewayIsTheNetworkError)
{
    server.addFault("*", "/documents", StandinFault::dropped());
    const auto failure = apiFailure(client->get(QStringLiteral("/documents")));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->statusCode(), 0);
    EXPECT_EQ(failure->code(), QStringLiteral("NETWORK"));
    EXPECT_EQ(failure->message(), QStringLiteral("Connexion impossible. Vérifiez votre réseau."));

    // With a gateway and no device answer: the guard's own message.
    auto gateway = installGateway();
    const auto write = apiFailure(client->del(QStringLiteral("/documents")));
    ASSERT_TRUE(write);
    EXPECT_EQ(write->code(), QStringLiteral("OFFLINE"));
    EXPECT_EQ(write->message(), ApiClient::offlineWriteMessage());
    EXPECT_EQ(gateway->networkErrors, 1);
}

TEST_F(ApiClientTest, SuccessfulWritesNotifyTheHookThenEachListener)
{
    route("DELETE", "/documents/{id}", StandinResponse::json(200, Json{{"success", true}}));
    route("PATCH", "/documents/{id}", StandinResponse::message(422, QStringLiteral("Refusé")));
    QStringList calls;
    ApiClient::writeHook = [&](const QString &path) { calls << QStringLiteral("hook ") + path; };
    QObject first, second, late;
    ApiClient::addWriteListener(&first, [&](const QString &path) {
        calls << QStringLiteral("first ") + path;
        ApiClient::addWriteListener(&late, [&](const QString &) { calls << QStringLiteral("late"); });
        throw std::runtime_error("listener failure");
    });
    ApiClient::addWriteListener(&first, [&](const QString &) { calls << QStringLiteral("duplicate"); });
    ApiClient::addWriteListener(&second, [&](const QString &path) { calls << QStringLiteral("second ") + path; });

    runTask(client->del(QStringLiteral("/documents/4")));
    EXPECT_EQ(calls, (QStringList{"hook /documents/4", "first /documents/4", "second /documents/4"}));
    EXPECT_EQ(server.journal().back().body, "") << "a DELETE without body sends none";

    calls.clear();
    EXPECT_TRUE(apiFailure(client->patch(QStringLiteral("/documents/4"), Json{{"a", 1}})));
    EXPECT_TRUE(calls.isEmpty()) << "a failed write notifies nobody";
}

TEST_F(ApiClientTest, ConditionalGets)
{
    server.addRoute(
        "GET", "/notifications",
        [](const StandinRequest &request) {
            if (request.header("If-None-Match") == "\"v2\"")
                return StandinResponse::json(304, Json::object());
            return StandinResponse::json(200, Json{{"items", 3}}).withHeader("ETag", "\"v2\"");
        },
        StandinAccess::Public);

    const ApiConditional fresh = runTask(client->getConditional(QStringLiteral("/notifications"), ApiConditionalOptions().withEtag(QString())));
    EXPECT_FALSE(server.journal().back().hasHeader("If-None-Match"));
    EXPECT_FALSE(fresh.notModified);
    EXPECT_EQ(fresh.etag, QStringLiteral("\"v2\""));
    EXPECT_EQ(fresh.json, (Json{{"items", 3}}));

    const ApiConditional same = runTask(client->getConditional(QStringLiteral("/notifications"), ApiConditionalOptions().withEtag(fresh.etag)));
    EXPECT_TRUE(same.notModified);
    EXPECT_EQ(same.etag, fresh.etag);
    EXPECT_EQ(same.json, Json::object());

    server.addFault("GET", "/notifications", StandinFault::dropped());
    EXPECT_THROW(runTask(client->getConditional(QStringLiteral("/notifications"))), ApiTransportError)
        << "no guard: the transport error passes through";
}

TEST_F(ApiClientTest, ProbeTellsWhetherTheServerAnswers)
{
    server.addFault("GET", "/sync/manifest", StandinFault::answer(404).times(1));
    server.addFault("GET", "/sync/manifest", StandinFault::answer(503).times(1));
    server.addFault("GET", "/sync/manifest", StandinFault::dropped());
    EXPECT_TRUE(runTask(client->probe(Json{{"ping", 1}})));
    EXPECT_EQ(server.journal().back().rawQuery, "ping=1");
    EXPECT_FALSE(runTask(client->probe(Json{{"ping", 1}})));
    EXPECT_FALSE(runTask(client->probe(Json{{"ping", 1}})));
}

QCoro::Task<Json> readDashboard(ApiClient *client, ReadScope scope)
{
    co_return co_await client->get(QStringLiteral("/dashboard"), ApiGetOptions().withScope(scope));
}

TEST_F(ApiClientTest, CacheOnlyReadsNeverUseTheNetwork)
{
    route("GET", "/dashboard", StandinResponse::json(200, Json{{"live", true}}));
    ApiClient *api = client.get();
    auto code = [api](ReadScope scope) { return readDashboard(api, scope); };

    const auto miss = apiFailure(ApiClient::cacheOnly<Json>(code));
    ASSERT_TRUE(miss);
    EXPECT_EQ(miss->code(), QStringLiteral("NO_CACHE"));
    EXPECT_EQ(miss->message(), QStringLiteral("cache"));

    auto gateway = installGateway();
    gateway->knownGets.insert(QStringLiteral("/dashboard"), Json{{"stored", true}});
    EXPECT_EQ(runTask(ApiClient::cacheOnly<Json>(code))["stored"], true);
    EXPECT_TRUE(server.journal().empty());

    // Outside the scope the same code reads from the server.
    EXPECT_EQ(runTask(readDashboard(api, ReadScope()))["live"], true);
}

TEST_F(ApiClientTest, NetworkFailureClassification)
{
    EXPECT_TRUE(ApiClient::isNetworkFailure(ApiTransportError(ApiTransportError::Kind::Tls, "handshake")));
    EXPECT_TRUE(ApiClient::isNetworkFailure(std::runtime_error("SocketException: Connection reset by peer")));
    EXPECT_FALSE(ApiClient::isNetworkFailure(std::runtime_error("connection reset")));
    EXPECT_FALSE(ApiClient::isNetworkFailure(ApiException(0, "Connection refused")));
    EXPECT_FALSE(ApiClient::isNetworkFailure(std::exception_ptr()));
}

} // namespace
} // namespace pv::test
