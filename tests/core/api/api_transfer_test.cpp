#include "api_fixture.h"

#include "core/api/api_transport_error.h"
#include "core/api/content_disposition.h"
#include "support/fake_clock.h"

using namespace std::chrono_literals;

namespace pv::test {
namespace {

class ApiTransferTest : public ApiFixture
{
};

TEST_F(ApiTransferTest, UploadsSendFieldsThenOnePartPerFileWithProgress)
{
    route("POST", "/documents/{id}/attachments", StandinResponse::json(201, Json{{"uploaded", 2}}));
    client->setToken(QStringLiteral("tok"));
    qint64 lastSent = -1, lastTotal = -1;
    const Json answer = runTask(client->uploadFiles(
        QStringLiteral("/documents/5/attachments"), {{"kind", "proof"}, {"note", "été \"2026\""}},
        {ApiUploadFile{"%PDF-1", "a.pdf", QStringLiteral("application/pdf")}, ApiUploadFile{"img", "b c.jpg", std::nullopt}},
        ApiUploadOptions().withProgress([&](qint64 sent, qint64 total) {
            lastSent = sent;
            lastTotal = total;
        })));
    EXPECT_EQ(answer, (Json{{"uploaded", 2}}));

    ASSERT_EQ(server.journal().size(), 1u);
    const StandinJournalEntry &entry = server.journal().front();
    EXPECT_EQ(entry.header("Authorization"), "Bearer tok");
    EXPECT_TRUE(entry.header("Content-Type").startsWith("multipart/form-data"));
    ASSERT_EQ(entry.parts.size(), 4u);
    EXPECT_EQ(entry.parts[0].name, QStringLiteral("kind"));
    EXPECT_EQ(entry.parts[0].body, "proof");
    EXPECT_EQ(entry.parts[1].name, QStringLiteral("note"));
    EXPECT_EQ(entry.parts[1].body, QStringLiteral("été \"2026\"").toUtf8());
    EXPECT_EQ(entry.parts[2].name, QStringLiteral("files[]"));
    EXPECT_EQ(entry.parts[2].fileName, QStringLiteral("a.pdf"));
    EXPECT_EQ(entry.parts[2].contentType, "application/pdf");
    EXPECT_EQ(entry.parts[2].body, "%PDF-1");
    EXPECT_EQ(entry.parts[3].name, QStringLiteral("files[]"));
    EXPECT_EQ(entry.parts[3].fileName, QStringLiteral("b c.jpg"));
    EXPECT_GT(lastTotal, 0);
    EXPECT_EQ(lastSent, lastTotal);
}

TEST_F(ApiTransferTest, UploadErrors)
{
    route("POST", "/products/{id}/images", StandinResponse::message(422, QStringLiteral("Image trop grande.")));
    const auto refused = apiFailure(client->uploadFiles(QStringLiteral("/products/1/images"), {},
                                                        {ApiUploadFile{"x", "x.png", std::nullopt}},
                                                        ApiUploadOptions().withField(QStringLiteral("images[]"))));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->statusCode(), 422);
    EXPECT_EQ(refused->message(), QStringLiteral("Image trop grande."));
    EXPECT_EQ(server.journal().back().parts.front().name, QStringLiteral("images[]"));

    server.addFault("POST", "/broken", StandinFault::dropped());
    const auto dropped = apiFailure(client->uploadFiles(QStringLiteral("/broken"), {}, {ApiUploadFile{"x", "x", std::nullopt}}));
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->statusCode(), 0);
    EXPECT_EQ(dropped->message(), QStringLiteral("Erreur réseau, vérifiez votre connexion."));

    EXPECT_THROW(runTask(client->uploadFiles(QStringLiteral("/x"), {}, {ApiUploadFile{"x", "x", QStringLiteral("not a type")}})),
                 std::invalid_argument);
}

TEST_F(ApiTransferTest, AnUploadTimesOutWhileWaitingForTheAnswer)
{
    FakeClock clock;
    server.addFault("POST", "/slow", StandinFault::delayed(60s));
    auto task = client->uploadFiles(QStringLiteral("/slow"), {}, {ApiUploadFile{"data", "d.bin", std::nullopt}});
    ASSERT_TRUE(waitForRequests(1));
    processEvents();
    clock.advance(120s);
    const auto failure = apiFailure(std::move(task));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->statusCode(), 0);
    EXPECT_EQ(failure->message(), QStringLiteral("Délai dépassé, vérifiez votre connexion."));
}

TEST_F(ApiTransferTest, CancellingAnUploadRaisesCancelledOnce)
{
    server.addFault("POST", "/slow", StandinFault::delayed(60s));
    ApiCancel cancel;
    auto task = client->uploadFiles(QStringLiteral("/slow"), {}, {ApiUploadFile{"data", "d.bin", std::nullopt}},
                                    ApiUploadOptions().withCancel(cancel));
    ASSERT_TRUE(waitForRequests(1));
    cancel.cancel();
    cancel.cancel();
    try {
        runTask(std::move(task));
        ADD_FAILURE() << "the upload should have been cancelled";
    } catch (const ApiCancelled &e) {
        EXPECT_STREQ(e.what(), "Envoi annulé");
    }

    // A handle cancelled beforehand sends nothing.
    EXPECT_THROW(runTask(client->uploadFiles(QStringLiteral("/slow"), {}, {}, ApiUploadOptions().withCancel(cancel))),
                 ApiCancelled);
    EXPECT_EQ(server.journal().size(), 1u);
}

TEST_F(ApiTransferTest, PostFileTreatsRedirectsAsFailures)
{
    route("POST", "/expenses", StandinResponse::json(302, Json::object()).withHeader("Location", "/login"));
    route("POST", "/photos", StandinResponse::json(201, Json{{"id", 3}}));
    const auto redirect = apiFailure(client->postFile(QStringLiteral("/expenses"), "jpg", QStringLiteral("file"),
                                                      QStringLiteral("t.jpg")));
    ASSERT_TRUE(redirect);
    EXPECT_EQ(redirect->statusCode(), 302);
    EXPECT_EQ(redirect->code(), QStringLiteral("redirect"));
    EXPECT_EQ(redirect->message(), QStringLiteral("Le serveur a mis trop de temps à répondre."));

    const Json created = runTask(client->postFile(QStringLiteral("/photos"), "jpg", QStringLiteral("photo"),
                                                  QStringLiteral("p.jpg"),
                                                  ApiPostFileOptions().withFields({{"vehicle_id", "7"}})));
    EXPECT_EQ(created, (Json{{"id", 3}}));
    const auto &parts = server.journal().back().parts;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, QStringLiteral("vehicle_id"));
    EXPECT_EQ(parts[1].name, QStringLiteral("photo"));
    EXPECT_EQ(parts[1].fileName, QStringLiteral("p.jpg"));
}

TEST_F(ApiTransferTest, RawBodiesComeBackAsTheyAre)
{
    route("POST", "/documents/preview", StandinResponse::bytes(200, "application/pdf", "%PDF-raw").withHeader("X-Pages", "2"));
    route("POST", "/documents/merge", StandinResponse::bytes(200, "application/pdf", "%PDF-merged"));
    route("POST", "/documents/bad", StandinResponse::message(400, QStringLiteral("Mauvaise demande")));

    const ApiRawResponse preview = runTask(client->postRaw(QStringLiteral("/documents/preview"),
                                                           ApiPostRawOptions().withBody(Json{{"id", 1}})));
    EXPECT_EQ(preview.statusCode, 200);
    EXPECT_EQ(preview.body, "%PDF-raw");
    EXPECT_EQ(preview.headers.value("x-pages"), "2");
    EXPECT_EQ(server.journal().back().body, R"({"id":1})");

    const ApiRawResponse merged = runTask(client->postMultipartRaw(QStringLiteral("/documents/merge"), "%PDF-a", {{"order", "1"}}));
    EXPECT_EQ(merged.body, "%PDF-merged");
    const auto &parts = server.journal().back().parts;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].name, QStringLiteral("file"));
    EXPECT_EQ(parts[1].fileName, QStringLiteral("document.pdf"));

    const auto bad = apiFailure(client->postRaw(QStringLiteral("/documents/bad")));
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->message(), QStringLiteral("Mauvaise demande"));
}

struct KeptExport
{
    QString path;
    QByteArray bytes;
    std::optional<QString> fileName;
    std::optional<QString> contentType;
};

TEST_F(ApiTransferTest, ByteDownloadsKeepExportsButNotSyncFiles)
{
    route("GET", "/invoices/{id}/pdf", StandinResponse::bytes(200, "application/pdf", "%PDF-invoice"));
    route("GET", "/sync/files/{id}/pdf", StandinResponse::bytes(200, "application/pdf", "%PDF-sync"));
    route("GET", "/missing/pdf", StandinResponse::message(404, QStringLiteral("Introuvable")));
    std::vector<KeptExport> kept;
    ApiClient::exportStore = [&](const QString &path, const std::optional<Json> &, const QByteArray &bytes,
                                 const std::optional<QString> &fileName, const std::optional<QString> &type) {
        kept.push_back({path, bytes, fileName, type});
    };

    EXPECT_EQ(runTask(client->getBytes(QStringLiteral("/invoices/3/pdf"))), "%PDF-invoice");
    EXPECT_EQ(runTask(client->getBytes(QStringLiteral("/sync/files/3/pdf"))), "%PDF-sync");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].path, QStringLiteral("/invoices/3/pdf"));
    EXPECT_EQ(kept[0].bytes, "%PDF-invoice");
    EXPECT_FALSE(kept[0].fileName);
    EXPECT_EQ(kept[0].contentType, QStringLiteral("application/pdf"));

    const auto missing = apiFailure(client->getBytes(QStringLiteral("/missing/pdf")));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->statusCode(), 404);
    EXPECT_EQ(missing->message(), QStringLiteral("Téléchargement impossible."));
    EXPECT_FALSE(missing->code());
}

TEST_F(ApiTransferTest, OfflineByteDownloadsComeFromTheDevice)
{
    auto gateway = installGateway();
    gateway->offline = true;
    gateway->knownFiles.insert(QStringLiteral("/attachments/1"), "stored-file");
    EXPECT_EQ(runTask(client->getBytes(QStringLiteral("/attachments/1"))), "stored-file");

    ApiClient::exportLookup = [](QString path, std::optional<Json>) -> QCoro::Task<std::optional<ApiDownload>> {
        ApiDownload copy;
        copy.bytes = path.toUtf8();
        return [](ApiDownload d) -> QCoro::Task<std::optional<ApiDownload>> { co_return d; }(copy);
    };
    EXPECT_EQ(runTask(client->getBytes(QStringLiteral("/exports/2"))), "/exports/2");
    EXPECT_TRUE(server.journal().empty());

    ApiClient::exportLookup = nullptr;
    const auto none = apiFailure(client->getBytes(QStringLiteral("/exports/2")));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->code(), QStringLiteral("OFFLINE"));
    EXPECT_EQ(none->message(), ApiClient::offlineMessage());
}

TEST_F(ApiTransferTest, BusyDownloadsGiveABoundedRetryDelay)
{
    struct Case
    {
        int status;
        QByteArray retryAfter;
        int expected;
    };
    const Case cases[] = {{503, "120", 30}, {503, "0", 1}, {429, "", 6}, {503, "12s", 6}, {503, "9", 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.retryAfter.constData());
        server.clearFaults();
        StandinFault fault = StandinFault::answer(c.status);
        if (!c.retryAfter.isEmpty())
            fault.withHeader("Retry-After", c.retryAfter);
        server.addFault("GET", "/exports/report", fault);
        const ApiDownload download = runTask(client->getDownload(QStringLiteral("/exports/report")));
        EXPECT_TRUE(download.busy);
        EXPECT_EQ(download.statusCode, c.status);
        EXPECT_TRUE(download.bytes.isEmpty());
        EXPECT_EQ(download.retryAfter, c.expected);
    }
}

TEST_F(ApiTransferTest, DownloadsNameTheirFileAndKeepACopy)
{
    route("GET", "/invoices/{id}/download",
          StandinResponse::bytes(200, "application/pdf", "%PDF-1")
              .withHeader("Content-Disposition", "attachment; filename*=UTF-8''facture%20n%C2%B01.pdf"));
    route("GET", "/gone", StandinResponse::message(410, QStringLiteral("Parti")));
    std::vector<KeptExport> kept;
    ApiClient::exportStore = [&](const QString &path, const std::optional<Json> &, const QByteArray &bytes,
                                 const std::optional<QString> &fileName, const std::optional<QString> &type) {
        kept.push_back({path, bytes, fileName, type});
    };

    const ApiDownload download = runTask(client->getDownload(QStringLiteral("/invoices/8/download"), Json{{"lang", "fr"}}));
    EXPECT_FALSE(download.busy);
    EXPECT_EQ(download.statusCode, 200);
    EXPECT_EQ(download.bytes, "%PDF-1");
    EXPECT_EQ(download.fileName, QStringLiteral("facture n°1.pdf"));
    EXPECT_EQ(download.contentType, QStringLiteral("application/pdf"));
    EXPECT_EQ(server.journal().back().rawQuery, "lang=fr");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].fileName, QStringLiteral("facture n°1.pdf"));

    const auto gone = apiFailure(client->getDownload(QStringLiteral("/gone")));
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->statusCode(), 410);
    EXPECT_EQ(gone->message(), QStringLiteral("Téléchargement impossible (HTTP 410)."));
}

QCoro::Task<std::optional<ApiDownload>> storedExport(QString, std::optional<Json>)
{
    ApiDownload copy;
    copy.bytes = "stored-export";
    copy.fileName = QStringLiteral("export.csv");
    copy.storedAt = QDateTime(QDate(2026, 1, 10), QTime(8, 0), Qt::UTC);
    co_return copy;
}

TEST_F(ApiTransferTest, DownloadsFallBackToTheStoredCopy)
{
    FakeClock clock;
    ApiClient::exportLookup = &storedExport;
    auto gateway = installGateway();

    gateway->offline = true;
    gateway->networkInterface = false;
    const ApiDownload offline = runTask(client->getDownload(QStringLiteral("/exports/customers")));
    EXPECT_EQ(offline.bytes, "stored-export");
    EXPECT_TRUE(server.journal().empty()) << "nothing is sent without a network interface";
    EXPECT_EQ(offline.storedAt, QDateTime(QDate(2026, 1, 10), QTime(8, 0), Qt::UTC));

    gateway->offline = false;
    server.addFault("GET", "/exports/customers", StandinFault::dropped());
    const ApiDownload afterFailure = runTask(client->getDownload(QStringLiteral("/exports/customers")));
    EXPECT_EQ(afterFailure.bytes, "stored-export");
    EXPECT_TRUE(afterFailure.storedAt) << "the stored copy keeps its time";
    EXPECT_EQ(gateway->networkErrors, 1);

    ApiClient::exportLookup = nullptr;
    EXPECT_THROW(runTask(client->getDownload(QStringLiteral("/exports/customers"))), ApiTransportError)
        << "without a stored copy the transport error passes through";
}

TEST(ContentDisposition, FileNames)
{
    struct Case
    {
        QByteArray header;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"attachment; filename*=UTF-8''facture%20n%C2%B01.pdf", QStringLiteral("facture n°1.pdf")},
        {"attachment; filename=\"rapport 2026.csv\"", QStringLiteral("rapport 2026.csv")},
        {"attachment; filename='a.pdf'; size=3", QStringLiteral("a.pdf")},
        {"inline; filename= plain.txt ", QStringLiteral("plain.txt")},
        {"attachment; filename=\"first.pdf\"; filename*=UTF-8''second.pdf", QStringLiteral("first.pdf")},
        {"attachment", std::nullopt},
        {"attachment; FILENAME=x.pdf", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.header.constData());
        EXPECT_EQ(contentDispositionFileName(c.header), c.expected);
    }
}

} // namespace
} // namespace pv::test
