#include "features/legal_pages/legal_signed_copy.h"

#include "core/files/pdf_bytes.h"
#include "core/links/url_launcher.h"
#include "support/run_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pv::legal_pages {
namespace {

LegalAcceptance acceptance()
{
    LegalAcceptance a;
    a.userId = 7;
    a.shopId = 12;
    a.version = QStringLiteral("2025-01-01T00:00:00Z");
    a.versionDate = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::LocalTime);
    a.acceptedAt = QDateTime(QDate(2025, 3, 4), QTime(9, 5), Qt::LocalTime);
    a.fullName = QStringLiteral("Jean <Lemaire> & fils");
    a.userAgent = QStringLiteral("Pelvaro macOS");
    return a;
}

LegalDocument document(const QString &html)
{
    LegalDocument d;
    d.title = QStringLiteral("Conditions <générales>");
    d.content = html;
    d.updatedAt = QDateTime(QDate(2025, 1, 2), QTime(10, 0), Qt::LocalTime);
    return d;
}

TEST(LegalSignedCopy, ReceiptHoldsNothingThatRuns)
{
    const QString hostile = QStringLiteral(
        "<h2 onclick=\"steal()\">Objet</h2><script>alert(1)</script><p ONMOUSEOVER='x()'>Texte</p>"
        "<a href=' JavaScript:alert(1)'>lien</a><a href='java\tscript:alert(2)'>deux</a><a href='https://pelvaro.be'>ok</a>"
        "<iframe src='https://evil'></iframe><meta http-equiv=refresh content='0;url=javascript:x'>"
        "<img src=x onerror=alert(3)><svg onload=alert(4)></svg><form action='javascript:y'><input></form>");
    const QString html = LegalSignedCopy::buildHtml(acceptance(), {document(hostile)}, QStringLiteral("jean@example.be"));
    const QString lower = html.toLower();
    for (const char *needle : {"<script", "onclick", "onmouseover", "onerror", "onload", "javascript:", "java\tscript",
                               "<iframe", "<svg", "<form", "refresh"}) {
        SCOPED_TRACE(needle);
        EXPECT_FALSE(lower.contains(QString::fromUtf8(needle)));
    }
    EXPECT_TRUE(html.contains(QStringLiteral("<p>Texte</p>")));
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"https://pelvaro.be\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("Content-Security-Policy")));
}

TEST(LegalSignedCopy, ReceiptRowsEscapingAndSignature)
{
    LegalAcceptance a = acceptance();
    QString html = LegalSignedCopy::buildHtml(a, {document(QStringLiteral("<p>x</p>"))}, QStringLiteral("a\"b@example.be"));
    EXPECT_TRUE(html.contains(QStringLiteral("<strong>Jean &lt;Lemaire&gt; &amp; fils</strong>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<span class=\"typed\">Jean &lt;Lemaire&gt; &amp; fils</span>")));
    EXPECT_TRUE(html.contains(QStringLiteral("a&quot;b@example.be")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>#12</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("04/03/2025 09:05")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h1 class=\"doc-title\">Conditions &lt;générales&gt;</h1>")));
    EXPECT_EQ(LegalSignedCopy::fileName(a), QStringLiteral("pelvaro-conditions-acceptees-20250304-0905.html"));

    const struct
    {
        const char *signature;
        bool image;
    } signatures[] = {{"iVBORw0KGgo=", true}, {"iVBOR\"><script>x</script>", false}, {"abc", false}, {"", false}};
    for (const auto &s : signatures) {
        SCOPED_TRACE(s.signature);
        a.signaturePngBase64 = QString::fromUtf8(s.signature);
        html = LegalSignedCopy::buildHtml(a, {}, {});
        EXPECT_EQ(html.contains(QStringLiteral("data:image/png;base64,")), s.image);
        EXPECT_FALSE(html.contains(QStringLiteral("<script>x")));
    }
    a.shopId.reset();
    a.userAgent = QString();
    a.fullName.clear();
    html = LegalSignedCopy::buildHtml(a, {}, {});
    EXPECT_FALSE(html.contains(QStringLiteral(">Entreprise<")));
    EXPECT_FALSE(html.contains(QStringLiteral(">Appareil<")));
    EXPECT_TRUE(html.contains(QStringLiteral("<strong></strong>")));
}

TEST(LegalSignedCopy, OpensTheServersCopyOnlyOverTheWeb)
{
    QTemporaryDir dir;
    QList<QUrl> files;
    setFileOpener([&files](const QUrl &url) {
        files << url;
        return true;
    });
    QList<QUrl> web;
    UrlLauncher::setBackend([&web](const QUrl &url) {
        web << url;
        return true;
    });
    const struct
    {
        const char *url;
        bool web;
    } cases[] = {{"https://files.pelvaro.test/legal/signed-7.pdf", true},
                 {"/storage/signed.pdf", false},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"httpx://host/x", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        web.clear();
        files.clear();
        LegalAcceptance a = acceptance();
        a.signedCopyUrl = QString::fromUtf8(c.url);
        const QString folder = dir.filePath(QStringLiteral("copies"));
        test::runTask(LegalSignedCopy::open(a, {document(QStringLiteral("<p>x</p>"))}, {}, folder));
        EXPECT_EQ(web.size(), c.web ? 1 : 0);
        EXPECT_EQ(files.size(), c.web ? 0 : 1);
        if (!c.web) {
            const QString path = files.first().toLocalFile();
            EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folder).absolutePath());
            EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther), 0);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QString::fromUtf8(file.readAll()).startsWith(QStringLiteral("<!doctype html>")));
        }
    }
    setFileOpener({});
    UrlLauncher::setBackend({});
}

} // namespace
} // namespace pv::legal_pages
