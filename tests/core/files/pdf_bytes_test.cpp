#include "core/api/api_exception.h"
#include "core/files/pdf_bytes.h"
#include "core/files/private_temp_dir.h"
#include "standin_server.h"
#include "support/run_task.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>

using namespace pv;

namespace {

class PdfBytesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        server.addRoute("GET", "/files/{name}", [](const StandinRequest &request) {
            if (request.path.endsWith("missing.pdf"))
                return StandinResponse::message(404, QStringLiteral("Not found"));
            return StandinResponse::bytes(200, "application/pdf", "%PDF-1.4 " + request.path);
        }, StandinAccess::Public);
    }
    void TearDown() override
    {
        setPdfOfflineHooks({});
        setFileOpener({});
    }

    QString address(const char *name) const { return server.baseUrlText() + "/files/" + name; }

    // An offline copy kept in memory, answering as the offline controller would.
    void installCopy(bool offline)
    {
        PdfOfflineHooks hooks;
        hooks.isOffline = [offline] { return offline; };
        hooks.read = [this](const QString &key) -> std::optional<QByteArray> {
            auto it = copy.find(key);
            return it == copy.end() ? std::nullopt : std::optional<QByteArray>(it->second);
        };
        hooks.store = [this](const QString &key, const QByteArray &bytes) { copy[key] = bytes; };
        setPdfOfflineHooks(hooks);
    }

    StandinServer server;
    std::map<QString, QByteArray> copy;
};

int statusOf(const std::function<void()> &call, QString *code = nullptr)
{
    try {
        call();
    } catch (const ApiException &error) {
        if (code)
            *code = error.code().value_or(QString());
        return error.statusCode();
    }
    return -1;
}

} // namespace

TEST_F(PdfBytesTest, FetchesWithoutSessionAndKeepsTheOfflineCopy)
{
    EXPECT_TRUE(test::runTask(fetchPdfBytes(address("a.pdf"))).startsWith("%PDF"));
    EXPECT_TRUE(server.journal().back().header("authorization").isEmpty());
    EXPECT_TRUE(copy.empty());

    installCopy(false);
    const QByteArray bytes = test::runTask(fetchPdfBytes(address("b.pdf")));
    EXPECT_EQ(copy.at(address("b.pdf")), bytes);

    EXPECT_EQ(statusOf([&] { test::runTask(fetchPdfBytes(address("missing.pdf"))); }), 404);
}

TEST_F(PdfBytesTest, OfflineAndNetworkFailuresAnswerFromTheCopy)
{
    installCopy(true);
    copy[address("kept.pdf")] = "kept";
    const std::size_t before = server.journal().size();
    EXPECT_EQ(test::runTask(fetchPdfBytes(address("kept.pdf"))), QByteArray("kept"));
    EXPECT_EQ(server.journal().size(), before); // offline: no request at all
    QString code;
    EXPECT_EQ(statusOf([&] { test::runTask(fetchPdfBytes(address("other.pdf"))); }, &code), 0);
    EXPECT_EQ(code, "OFFLINE");

    // Online but the server is gone: the copy answers, a miss says offline.
    installCopy(false);
    const QString kept = address("kept.pdf");
    const QString other = address("other.pdf");
    server.close();
    EXPECT_EQ(test::runTask(fetchPdfBytes(kept)), QByteArray("kept"));
    EXPECT_EQ(statusOf([&] { test::runTask(fetchPdfBytes(other)); }, &code), 0);
    EXPECT_EQ(code, "OFFLINE");
}

TEST_F(PdfBytesTest, OnlyWebAddressesAreFetched)
{
    const QString local = QDir::temp().filePath("pv_pdf_secret.txt");
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("secret");
    file.close();
    EXPECT_EQ(statusOf([&] { test::runTask(fetchPdfBytes(QUrl::fromLocalFile(local).toString())); }), 0);
    QFile::remove(local);
}

TEST(OpenPdfBytes, WritesOnlyIntoThePrivateTemporaryFolderAndReplaces)
{
    QList<QUrl> opened;
    setFileOpener([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    const QString first = openPdfBytes("one", "../../etc/Facture 12.pdf");
    const QString second = openPdfBytes("two", "../../etc/Facture 12.pdf");
    EXPECT_EQ(first, second);
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(privateTempDir()).absoluteFilePath());
    // The folder is this process's own, below the system's temporary folder, closed to others.
    EXPECT_TRUE(QFileInfo(privateTempDir()).absoluteFilePath().startsWith(QFileInfo(QDir::tempPath()).absoluteFilePath()));
    EXPECT_EQ(QFileInfo(privateTempDir()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("two"));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.back(), QUrl::fromLocalFile(first));
    file.remove();

    setFileOpener([](const QUrl &) { return false; });
    EXPECT_THROW(openPdfBytes("x", "y.pdf"), std::runtime_error);
    setFileOpener({});
    EXPECT_FALSE(LiveActivity::start().has_value());
}
