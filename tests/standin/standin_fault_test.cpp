#include "standin_client.h"

#include <QElapsedTimer>

namespace pv::test {
namespace {

using namespace std::chrono_literals;

class StandinFaultTest : public StandinFixture
{
protected:
    void SetUp() override
    {
        StandinFixture::SetUp();
        server.collection(QStringLiteral("documents")).insert(Json{{"number", "F1"}});
    }
};

TEST_F(StandinFaultTest, ScriptedStatusWithRetryAfterForTheNextRequestsOnly)
{
    server.addFault("GET", QStringLiteral("/documents"), StandinFault::rateLimited(1.9, "3").times(2));
    for (int i = 0; i < 2; ++i) {
        const HttpResult limited = sendJson("GET", "/documents?page=1", nullptr, token);
        EXPECT_EQ(limited.status, 429);
        EXPECT_EQ(limited.header("Retry-After"), "3");
        EXPECT_EQ(limited.json()["retry_after"], 1.9);
    }
    EXPECT_EQ(sendJson("GET", "/documents", nullptr, token).status, 200);

    // Faults match method and path: other requests pass untouched.
    server.addFault("POST", QStringLiteral("/documents/{id}/send"),
                    StandinFault::answer(503, Json{{"message", "Maintenance"}}));
    EXPECT_EQ(sendJson("GET", "/documents/1", nullptr, token).status, 200);
    const HttpResult unavailable = sendJson("POST", "/documents/1/send", Json::object(), token);
    EXPECT_EQ(unavailable.status, 503);
    EXPECT_EQ(unavailable.json()["message"], "Maintenance");
    // Without a count the fault stays.
    EXPECT_EQ(sendJson("POST", "/documents/2/send", Json::object(), token).status, 503);
    server.clearFaults();
    EXPECT_EQ(sendJson("POST", "/documents/2/send", Json::object(), token).status, 404);
    // A scripted answer comes before the token check, like a proxy in front.
    server.addFault("*", QStringLiteral("/login"), StandinFault::rateLimited().times(1));
    const HttpResult login = sendJson("POST", "/login", Json{{"email", "ann@example.be"}, {"password", "secret-pw"}});
    EXPECT_EQ(login.status, 429);
    EXPECT_TRUE(login.header("Retry-After").isNull());
    EXPECT_FALSE(login.json().contains("retry_after"));
}

TEST_F(StandinFaultTest, DelayedAnswerDoesNotHoldOtherConnections)
{
    server.addFault("GET", QStringLiteral("/documents/{id}"), StandinFault::delayed(600ms).times(1));
    QNetworkRequest slowRequest(url(QStringLiteral("/documents/1")));
    slowRequest.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *slow = network.get(slowRequest);

    // Meanwhile another request is answered at once.
    const HttpResult quick = sendJson("GET", "/documents", nullptr, token);
    EXPECT_EQ(quick.status, 200);
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_FALSE(slow->isFinished());

    const HttpResult late = finish(slow, 5s);
    EXPECT_EQ(late.status, 200);
    EXPECT_EQ(late.json()["data"]["number"], "F1");
    EXPECT_GE(clock.elapsed(), 600);

    // A client that gives up before the late answer leaves the server sound.
    server.addFault("GET", QStringLiteral("/documents/{id}"), StandinFault::delayed(300ms).times(1));
    const HttpResult abandoned = finish(network.get(slowRequest), 100ms);
    EXPECT_TRUE(abandoned.timedOut);
    const HttpResult after = finish(network.get(slowRequest), 5s);
    EXPECT_EQ(after.status, 200);
}

TEST_F(StandinFaultTest, DroppedConnectionGivesNoAnswer)
{
    // Qt's client sends a request once more when a kept-alive connection
    // closes before any answer, so the fault stays until cleared.
    server.addFault("POST", QStringLiteral("/documents"), StandinFault::dropped());
    const HttpResult dropped = sendJson("POST", "/documents", Json{{"number", "F2"}}, token);
    EXPECT_EQ(dropped.status, 0);
    EXPECT_NE(dropped.error, QNetworkReply::NoError);
    EXPECT_FALSE(dropped.timedOut);
    ASSERT_FALSE(server.journalFor("POST", QStringLiteral("/documents")).empty()); // it did arrive
    // The write never reached the collection, and the server goes on.
    EXPECT_EQ(server.collection(QStringLiteral("documents")).size(), 1);
    server.clearFaults();
    EXPECT_EQ(sendJson("POST", "/documents", Json{{"number", "F2"}}, token).status, 201);

    // A delay then a drop: the client waits and then loses the connection.
    server.addFault("GET", QStringLiteral("/documents"), StandinFault::dropped().after(200ms));
    QElapsedTimer clock;
    clock.start();
    const HttpResult lateDrop = sendJson("GET", "/documents", nullptr, token);
    EXPECT_EQ(lateDrop.status, 0);
    EXPECT_NE(lateDrop.error, QNetworkReply::NoError);
    EXPECT_GE(clock.elapsed(), 200);

    // On a fresh raw connection one drop is one lost request.
    server.clearFaults();
    server.addFault("GET", QStringLiteral("/app-status"), StandinFault::dropped().times(1));
    const RawResult raw = sendRaw("GET /api/mobile/app-status HTTP/1.1\r\nHost: h\r\n\r\n");
    EXPECT_TRUE(raw.closedByServer);
    EXPECT_TRUE(raw.received.isEmpty());
    EXPECT_EQ(sendJson("GET", "/app-status").status, 200);
}

} // namespace
} // namespace pv::test
