#include "standin_client.h"
#include "standin_multipart.h"

namespace pv::test {
namespace {

class StandinMultipartTest : public StandinFixture
{
};

TEST_F(StandinMultipartTest, UploadPartsReachTheHandlerAndTheJournal)
{
    std::vector<StandinPart> received;
    server.addRoute("POST", QStringLiteral("/documents/{id}/files"), [&received](const StandinRequest &request) {
        received = request.parts;
        return StandinResponse::json(200, Json{{"success", true}});
    });

    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart field;
    field.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"note\""));
    field.setBody(QStringLiteral("Reçu n° 12").toUtf8());
    multipart->append(field);
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/pdf"));
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"scan; page 1.pdf\""));
    // Bytes that look like a boundary line but are not one.
    QByteArray pdf = "%PDF-1.4\r\n--not-the-boundary\r\n";
    pdf.append('\0');
    pdf.append("\xff\xfe end");
    file.setBody(pdf);
    multipart->append(file);

    const HttpResult result = sendMultipart(QStringLiteral("/documents/4/files"), multipart, token);
    ASSERT_EQ(result.status, 200) << result.body.constData();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].name, "note");
    EXPECT_FALSE(received[0].hasFileName);
    EXPECT_EQ(QString::fromUtf8(received[0].body), QStringLiteral("Reçu n° 12"));
    EXPECT_EQ(received[1].name, "file");
    EXPECT_TRUE(received[1].hasFileName);
    EXPECT_EQ(received[1].fileName, "scan; page 1.pdf");
    EXPECT_EQ(received[1].contentType, "application/pdf");
    EXPECT_EQ(received[1].body, pdf);

    ASSERT_EQ(server.journal().back().parts.size(), 2u);
    EXPECT_EQ(server.journal().back().parts[1].body, pdf);
}

TEST_F(StandinMultipartTest, MalformedBodiesAreRefused)
{
    EXPECT_EQ(standinMultipartBoundary("multipart/form-data; boundary=\"ab c\""), "ab c");
    EXPECT_EQ(standinMultipartBoundary("application/json"), "");

    const QByteArray good = "--XY\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n--XY--\r\n";
    const auto parsed = standinParseMultipart("XY", good);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 1u);
    EXPECT_EQ((*parsed)[0].body, "1");

    const QByteArray bad[] = {
        "no boundary at all",
        "--XY\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n",         // never closed
        "--XY\r\nContent-Disposition: form-data; name=\"a\"\r\n1\r\n--XY--\r\n",    // no blank line
        "--XYgarbage\r\n\r\n1\r\n--XY--",
    };
    for (const QByteArray &body : bad) {
        SCOPED_TRACE(body.constData());
        EXPECT_FALSE(standinParseMultipart("XY", body));
    }

    server.addRoute("POST", QStringLiteral("/upload"), [](const StandinRequest &) {
        return StandinResponse::json(200, Json::object());
    });
    const HttpResult refused = send("POST", "/upload", bad[1],
                                    {{"Content-Type", "multipart/form-data; boundary=XY"},
                                     {"Authorization", "Bearer " + token.toUtf8()}});
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.json()["success"], false);
}

} // namespace
} // namespace pv::test
