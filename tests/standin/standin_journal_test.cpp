#include "standin_client.h"

namespace pv::test {
namespace {

class StandinJournalTest : public StandinFixture
{
};

TEST_F(StandinJournalTest, RecordsEveryRequestInOrderWithQueryHeadersAndBody)
{
    server.collection(QStringLiteral("documents"));
    std::vector<StandinJournalEntry> seen;
    QObject::connect(&server, &StandinServer::requestRecorded, &server,
                     [&seen](const StandinJournalEntry &entry) { seen.push_back(entry); });

    send("GET", "/documents?z=1&a=two+words&a=%C3%A9t%C3%A9&flag", {},
         {{"X-Second", "b"}, {"Authorization", "Bearer " + token.toUtf8()}, {"X-First", "a"}});
    sendJson("POST", "/documents", Json{{"number", "F1"}, {"total", 12.5}}, token);
    sendRaw("GET /elsewhere/path?x=1 HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n");

    const auto &journal = server.journal();
    ASSERT_EQ(journal.size(), 3u);
    const StandinJournalEntry &get = journal[0];
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.path, "/documents");
    EXPECT_EQ(get.target, "/api/mobile/documents?z=1&a=two+words&a=%C3%A9t%C3%A9&flag");
    EXPECT_EQ(get.rawQuery, "z=1&a=two+words&a=%C3%A9t%C3%A9&flag");
    const StandinQueryItems expectedQuery{{"z", "1"}, {"a", "two words"}, {"a", QStringLiteral("été")}, {"flag", ""}};
    EXPECT_EQ(get.query, expectedQuery);
    // Headers keep the order in which the client wrote them.
    QList<QByteArray> names;
    for (const auto &header : get.headers)
        names.append(header.first.toLower());
    EXPECT_LT(names.indexOf("x-second"), names.indexOf("authorization"));
    EXPECT_LT(names.indexOf("authorization"), names.indexOf("x-first"));
    EXPECT_EQ(get.header("x-FIRST"), "a");

    EXPECT_EQ(journal[1].method, "POST");
    EXPECT_EQ(journal[1].body, R"({"number":"F1","total":12.5})");
    EXPECT_EQ(journal[1].header("Content-Type"), "application/json");

    // Requests outside the API are recorded too, with their whole path.
    EXPECT_FALSE(journal[2].underBasePath);
    EXPECT_EQ(journal[2].path, "/elsewhere/path");

    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(server.journalFor("POST", QStringLiteral("/documents")).size(), 1u);
    EXPECT_EQ(server.journalFor("*", QStringLiteral("/documents")).size(), 2u);
    server.clearJournal();
    EXPECT_TRUE(server.journal().empty());

    server.setJournalLimit(2);
    for (const char *path : {"/one", "/two", "/three"})
        send("GET", QString::fromLatin1(path));
    ASSERT_EQ(server.journal().size(), 2u);
    EXPECT_EQ(server.journal()[0].path, "/two");
    EXPECT_EQ(server.journal()[1].path, "/three");
}

TEST_F(StandinJournalTest, PathSegmentsArePercentDecodedOneByOne)
{
    server.addRoute("GET", QStringLiteral("/files/{folder}/{name}"), [](const StandinRequest &request) {
        return StandinResponse::json(200, Json{{"folder", request.param(QStringLiteral("folder")).toStdString()},
                                               {"name", request.param(QStringLiteral("name")).toStdString()}});
    });
    const HttpResult result = sendJson("GET", "/files/a%2Fb/caf%C3%A9%20noir+1.pdf", nullptr, token);
    ASSERT_EQ(result.status, 200);
    // An encoded "/" stays inside its segment; "+" is literal in a path.
    EXPECT_EQ(result.json(), (Json{{"folder", "a/b"}, {"name", "café noir+1.pdf"}}));
    EXPECT_EQ(server.journal().back().path, "/files/a%2Fb/caf%C3%A9%20noir+1.pdf");
}

} // namespace
} // namespace pv::test
