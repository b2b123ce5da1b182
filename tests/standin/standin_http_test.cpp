#include "standin_client.h"

#include <QTimer>

namespace pv::test {
namespace {

using namespace std::chrono_literals;

class StandinHttpTest : public StandinFixture
{
protected:
    void SetUp() override
    {
        StandinFixture::SetUp();
        server.addRoute("POST", QStringLiteral("/echo"), [](const StandinRequest &request) {
            Json answer = Json::object();
            answer["json"] = request.json ? *request.json : Json();
            answer["bytes"] = request.body.size();
            return StandinResponse::json(200, answer);
        }, StandinAccess::Public);
    }
};

TEST_F(StandinHttpTest, MalformedJsonAndUnknownPathsGiveJsonErrors)
{
    const HttpResult malformed = send("POST", "/echo", "{\"a\": 1,", {{"Content-Type", "application/json"}});
    EXPECT_EQ(malformed.status, 400);
    EXPECT_EQ(malformed.json()["success"], false);
    EXPECT_TRUE(malformed.json()["message"].is_string());

    // A body nested far deeper than any request needs is refused, not built.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const HttpResult nested = send("POST", "/echo", QByteArray::fromStdString(deep), {{"Content-Type", "application/json"}});
    EXPECT_EQ(nested.status, 400);
    const std::string nestedWithin = std::string(64, '[') + std::string(64, ']');
    EXPECT_EQ(send("POST", "/echo", QByteArray::fromStdString(nestedWithin), {{"Content-Type", "application/json"}}).status, 200);

    // Key order and the difference between integers and decimals survive.
    const HttpResult echoed = send("POST", "/echo", R"({"z":1,"a":2.0})", {{"Content-Type", "application/json"}});
    EXPECT_EQ(echoed.body, R"({"json":{"z":1,"a":2.0},"bytes":15})");

    for (const QString &path : {QStringLiteral("/nothing-here"), QStringLiteral("/echo/deeper")}) {
        SCOPED_TRACE(path.toStdString());
        const HttpResult unknown = sendJson("GET", path, nullptr, token);
        EXPECT_EQ(unknown.status, 404);
        EXPECT_TRUE(unknown.json()["message"].is_string());
    }
    const HttpResult outside = send("GET", "/../../other");
    EXPECT_EQ(outside.status, 404);
    EXPECT_EQ(sendJson("GET", "/echo").status, 405);
}

TEST_F(StandinHttpTest, HandlersMayAnswerLaterAndMustAnswerOnce)
{
    server.addAsyncRoute("GET", QStringLiteral("/jobs/{id}"), [this](const StandinRequest &request, StandinResponder respond) {
        const std::string id = request.param(QStringLiteral("id")).toStdString();
        QTimer::singleShot(50, &server, [respond, id] {
            respond(StandinResponse::json(200, Json{{"job", id}, {"state", "done"}}));
            respond(StandinResponse::message(500, QStringLiteral("second answer")));
        });
    });
    const HttpResult job = sendJson("GET", "/jobs/x1", nullptr, token);
    EXPECT_EQ(job.status, 200);
    EXPECT_EQ(job.json(), (Json{{"job", "x1"}, {"state", "done"}}));

    // A handler that forgets to answer, or throws, still gives the client an answer.
    server.addAsyncRoute("GET", QStringLiteral("/forgetful"), [](const StandinRequest &, StandinResponder) {});
    EXPECT_EQ(sendJson("GET", "/forgetful", nullptr, token).status, 500);
    server.addRoute("GET", QStringLiteral("/throws"), [](const StandinRequest &) -> StandinResponse {
        throw std::runtime_error("boom");
    });
    EXPECT_EQ(sendJson("GET", "/throws", nullptr, token).status, 500);
}

TEST_F(StandinHttpTest, KeepAlivePipeliningAndChunkedBodies)
{
    const QByteArray two =
        "POST /api/mobile/echo HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 7\r\n\r\n{\"a\":1}"
        "POST /api/mobile/echo HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nContent-Type: application/json\r\n\r\n"
        "4;ext=1\r\n{\"b\"\r\n3\r\n:2}\r\n0\r\nX-Trailer: t\r\n\r\n"
        "GET /api/mobile/app-status HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    const RawResult result = sendRaw(two);
    EXPECT_TRUE(result.closedByServer);
    EXPECT_EQ(result.received.count("HTTP/1.1 200 OK"), 3) << result.received.constData();
    const qsizetype first = result.received.indexOf(R"({"json":{"a":1},"bytes":7})");
    const qsizetype second = result.received.indexOf(R"({"json":{"b":2},"bytes":7})");
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);
    EXPECT_TRUE(result.received.contains("Connection: close"));
}

TEST_F(StandinHttpTest, HostileInputEndsInAnErrorNotAHang)
{
    server.setMaxHeaderBytes(8 * 1024);
    server.setMaxBodyBytes(64 * 1024);
    server.setIdleTimeout(300ms);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *status;
    };
    const Case cases[] = {
        {"garbage line", "\x16\x03\x01 garbage without meaning\r\n", "HTTP/1.1 400"},
        {"bad version", "GET /api/mobile/me HTTP/9.9\r\n\r\n", "HTTP/1.1 400"},
        {"header without colon", "GET /api/mobile/me HTTP/1.1\r\nbroken header\r\n\r\n", "HTTP/1.1 400"},
        {"huge headers", "GET /api/mobile/me HTTP/1.1\r\nX-Big: " + QByteArray(20000, 'a'), "HTTP/1.1 431"},
        {"huge body announced", "POST /api/mobile/echo HTTP/1.1\r\nContent-Length: 999999999999\r\n\r\n", "HTTP/1.1 413"},
        {"negative length", "POST /api/mobile/echo HTTP/1.1\r\nContent-Length: -5\r\n\r\n", "HTTP/1.1 400"},
        {"two lengths", "POST /api/mobile/echo HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", "HTTP/1.1 400"},
        {"huge chunk", "POST /api/mobile/echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFF\r\n", "HTTP/1.1 413"},
        {"bad chunk size", "POST /api/mobile/echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "HTTP/1.1 400"},
        {"gzip encoding", "POST /api/mobile/echo HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", "HTTP/1.1 501"},
        {"body shorter than announced", "POST /api/mobile/echo HTTP/1.1\r\nContent-Length: 50\r\n\r\n{}", "HTTP/1.1 408"},
        {"silent half request", "GET /api/mobile/me HTTP/1.1\r\nHost:", "HTTP/1.1 408"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RawResult result = sendRaw(c.bytes, 3s);
        EXPECT_TRUE(result.closedByServer);
        EXPECT_TRUE(result.received.startsWith(c.status)) << result.received.left(80).constData();
        EXPECT_TRUE(result.received.contains("\"success\":false"));
    }
    // A body at the limit is still taken, one byte more is not.
    const QByteArray atLimit = "\"" + QByteArray(64 * 1024 - 2, 'x') + "\"";
    EXPECT_EQ(send("POST", "/echo", atLimit, {{"Content-Type", "application/json"}}).status, 200);
    EXPECT_EQ(send("POST", "/echo", atLimit + " ", {{"Content-Type", "application/json"}}).status, 413);
    // And the server still answers.
    EXPECT_EQ(sendJson("GET", "/me", nullptr, token).status, 200);
}

} // namespace
} // namespace pv::test
