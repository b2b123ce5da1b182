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

#include "features/documents/pdf/pdf_page_renderer.h"
#include "standin_document_action_routes.h"

#include <QFile>

namespace pv::documents {
namespace {

// Resident memory of this process in bytes (Linux).
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : -1;
}

TEST(PageRenderer, AHugePageAtThreeHundredPercentStaysWithinTheCap)
{
    // A poster page of 2 × 2.8 m: unbounded, 300 % would ask for 1.9 GB of pixels.
    const PdfPageRenderer renderer(standinGeneratedPdf(1, "Affiche", QSizeF(5669, 7937)));
    ASSERT_TRUE(renderer.isValid());
    const qint64 before = residentBytes();
    const QImage page = renderer.render(0, 3.0);
    const qint64 after = residentBytes();
    ASSERT_FALSE(page.isNull());
    EXPECT_LE(qint64(page.width()) * page.height(), kMaxPagePixels);
    EXPECT_NEAR(qreal(page.width()) / page.height(), 5669.0 / 7937.0, 0.01);
    // The page keeps its paper white where nothing is drawn.
    EXPECT_EQ(page.pixelColor(page.width() / 2, page.height() / 2), QColor(Qt::white));
    ASSERT_GT(before, 0);
    EXPECT_LT(after - before, qint64(200) << 20);
}

} // namespace
} // namespace pv::documents
