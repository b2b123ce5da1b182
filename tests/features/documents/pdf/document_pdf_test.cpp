#include "features/documents/actions/document_actions_fixture.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/pdf/first_page_image.h"
#include "features/documents/pdf/pdf_action_lock.h"
#include "core/process/process_state.h"

namespace pv::documents {
namespace {

const QString kMedia = QStringLiteral("/media/documents/{name}");

class DocumentPdfTest : public DocumentActionsFixture
{
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        DocumentPdfCache::clear();
    }
    void TearDown() override
    {
        DocumentPdfCache::clear();
        DocumentActionsFixture::TearDown();
    }
    QString media(const QString &name) const
    {
        return server.baseUrlText() + QStringLiteral("/media/documents/") + name;
    }
};

TEST_F(DocumentPdfTest, CacheKeepsSixByInsertionAndNoFailure)
{
    for (int i = 1; i <= 7; ++i)
        pv::test::runTask(DocumentPdfCache::load(media(QStringLiteral("1-doc%1.pdf").arg(i))));
    EXPECT_EQ(requests("GET", kMedia), 7u);
    std::vector<QString> expected;
    for (int i = 2; i <= 7; ++i)
        expected.push_back(media(QStringLiteral("1-doc%1.pdf").arg(i)));
    EXPECT_EQ(DocumentPdfCache::addresses(), expected);

    // Reading a kept entry neither downloads nor moves it.
    pv::test::runTask(DocumentPdfCache::load(media(QStringLiteral("1-doc2.pdf"))));
    EXPECT_EQ(requests("GET", kMedia), 7u);
    EXPECT_EQ(DocumentPdfCache::addresses().front(), media(QStringLiteral("1-doc2.pdf")));

    // A failed download is not kept: the next load asks again.
    actions->mediaStatus = 503;
    EXPECT_ANY_THROW(pv::test::runTask(DocumentPdfCache::load(media(QStringLiteral("1-late.pdf")))));
    actions->mediaStatus = 200;
    const QByteArray bytes = pv::test::runTask(DocumentPdfCache::load(media(QStringLiteral("1-late.pdf"))));
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(requests("GET", kMedia), 9u);

    // The cache holds company data: a session change empties it.
    ProcessState::resetSession();
    EXPECT_TRUE(DocumentPdfCache::addresses().empty());
}

TEST_F(DocumentPdfTest, LoadingFollowsTheTargetAndNeverAsksForAProvisionalOne)
{
    struct Row
    {
        const char *name;
        bool provisional;
        QString url;
        int mediaStatus;
        bool loaded;
        size_t downloads;
        QString toast;
    };
    const Row rows[] = {
        {"server PDF", false, QStringLiteral("2-facture.pdf"), 200, true, 1, QString()},
        {"provisional", true, QStringLiteral("2-facture.pdf"), 200, false, 0,
         QStringLiteral("Document provisoire : disponible après validation par le serveur")},
        {"no address", false, QString(), 200, false, 0, QStringLiteral("Aucun PDF disponible pour ce document.")},
        {"missing file", false, QStringLiteral("2-absent.pdf"), 404, false, 1,
         QStringLiteral("Téléchargement impossible.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        DocumentPdfCache::clear();
        PvToast::discardAll();
        actions->mediaStatus = row.mediaStatus;
        DocumentActionTarget t = seeded(Meta::invoices());
        t.isProvisional = row.provisional;
        if (!row.url.isEmpty())
            t.pdfUrl = media(row.url);
        const auto bytes = pv::test::runTask(loadDocumentPdf(window.get(), t));
        EXPECT_EQ(bytes.has_value(), row.loaded);
        EXPECT_EQ(requests("GET", kMedia), row.downloads);
        if (row.toast.isEmpty()) {
            EXPECT_TRUE(toasts().isEmpty());
        } else {
            EXPECT_EQ(toasts(), QStringList{row.toast});
        }
    }
}

TEST_F(DocumentPdfTest, GeneratedPagesRenderOnWhite)
{
    const QByteArray bytes = pv::test::runTask(DocumentPdfCache::load(media(QStringLiteral("3-fixture.pdf"))));
    const QImage first = renderPdfPage(bytes, 0, 400);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.width(), 400);
    EXPECT_EQ(first.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_FALSE(renderPdfPage(bytes, 2, 400).isNull());
    EXPECT_TRUE(renderPdfPage(bytes, 3, 400).isNull());
    EXPECT_TRUE(renderPdfPage(QByteArray("not a pdf"), 0, 400).isNull());
}

TEST(SafePdfFileName, PlainNamesEndingInPdf)
{
    struct Row
    {
        QString in;
        QString out;
    };
    const Row rows[] = {
        {QStringLiteral("F-2026-001"), QStringLiteral("F-2026-001.pdf")},
        {QStringLiteral("  ../../etc/passwd "), QStringLiteral("etc-passwd.pdf")},
        {QStringLiteral("A:B*C?\"D<E>F|G"), QStringLiteral("A-B-C-D-E-F-G.pdf")},
        {QStringLiteral("Facture   12\t\tmars"), QStringLiteral("Facture 12-mars.pdf")}, // tabs are control characters
        {QStringLiteral("Devis.PDF"), QStringLiteral("Devis.PDF")},
        {QString(), QStringLiteral("document.pdf")},
        {QStringLiteral(" .- "), QStringLiteral("document.pdf")},
        {QString(130, QLatin1Char('x')), QString(120, QLatin1Char('x')) + QStringLiteral(".pdf")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.in.toStdString());
        EXPECT_EQ(safePdfFileName(row.in), row.out);
    }
}

} // namespace
} // namespace pv::documents
