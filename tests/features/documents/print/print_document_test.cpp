#include "features/documents/actions/document_actions_fixture.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/print/print_document.h"
#include "features/documents/print/print_shortcut.h"
#include "features/documents/print/recording_print_service.h"

#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QPdfDocument>

namespace pv::documents {
namespace {

QByteArray imageBytes(const char *format, QSize size = QSize(40, 80))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(PrintablePdf, SniffingAndConversion)
{
    const QByteArray pdf = standinGeneratedPdf(1, "Impression");
    struct Row
    {
        const char *name;
        QByteArray bytes;
        PrintableKind kind;
    };
    const Row rows[] = {
        {"pdf", pdf, PrintableKind::pdf},
        {"marker ending at byte 1023", QByteArray(1019, ' ') + "%PDF-1.4" + QByteArray(200, ' '), PrintableKind::pdf},
        {"marker at 1020", QByteArray(1020, ' ') + "%PDF-1.4" + QByteArray(200, ' '), PrintableKind::unknown},
        {"marker cut short", QByteArray("%PDF"), PrintableKind::unknown},
        {"jpeg", imageBytes("JPEG"), PrintableKind::jpeg},
        {"png", imageBytes("PNG"), PrintableKind::png},
        {"gif", QByteArray("GIF89a") + QByteArray(20, '\0'), PrintableKind::unknown},
        {"empty", QByteArray(), PrintableKind::unknown},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(sniffPrintable(row.bytes), row.kind);
        if (row.kind == PrintableKind::unknown) {
            EXPECT_THROW(ensurePrintablePdf(row.bytes), NotPrintableException);
            continue;
        }
        const QByteArray printable = ensurePrintablePdf(row.bytes);
        if (row.kind == PrintableKind::pdf) {
            EXPECT_EQ(printable, row.bytes);
            continue;
        }
        // An image becomes one A4 portrait page.
        QBuffer buffer;
        buffer.setData(printable);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        ASSERT_EQ(document.status(), QPdfDocument::Status::Ready);
        EXPECT_EQ(document.pageCount(), 1);
        EXPECT_NEAR(document.pagePointSize(0).width(), 595.3, 1);
        EXPECT_NEAR(document.pagePointSize(0).height(), 841.9, 1);
    }
}

TEST(PrintShortcutKeys, OneOfControlOrCommandWithP)
{
    struct Row
    {
        int key;
        Qt::KeyboardModifiers mods;
        bool prints;
    };
    const Row rows[] = {
        {Qt::Key_P, Qt::ControlModifier, true},
        {Qt::Key_P, Qt::MetaModifier, true},
        {Qt::Key_P, Qt::ControlModifier | Qt::MetaModifier, false},
        {Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_P, Qt::ControlModifier | Qt::AltModifier, false},
        {Qt::Key_P, {}, false},
        {Qt::Key_O, Qt::ControlModifier, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key + int(row.mods));
        EXPECT_EQ(PvPrintShortcut::matches(row.key, row.mods), row.prints);
    }
}

class PrintDocumentTest : public DocumentActionsFixture
{
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        PrintService::install(printer);
        DocumentPdfCache::clear();
    }
    void TearDown() override
    {
        PrintService::install(nullptr);
        DocumentPdfCache::clear();
        DocumentActionsFixture::TearDown();
    }
    std::shared_ptr<RecordingPrintService> printer = std::make_shared<RecordingPrintService>();
};

TEST_F(PrintDocumentTest, PrintsTheLoadedPdfUnderItsSafeName)
{
    struct Row
    {
        const char *name;
        QString number;
        bool provisional;
        int mediaStatus;
        bool printed;
        QString job;
        QString toast;
    };
    const Row rows[] = {
        {"server PDF", QStringLiteral("F/2026:001"), false, 200, true, QStringLiteral("F-2026-001.pdf"), QString()},
        {"no number", QString(), false, 200, true, QStringLiteral("document.pdf"), QString()},
        {"provisional", QStringLiteral("F-9"), true, 200, false, QString(),
         QStringLiteral("Document provisoire : disponible après validation par le serveur")},
        {"download refused", QStringLiteral("F-8"), false, 404, false, QString(),
         QStringLiteral("Téléchargement impossible.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        printer->jobs.clear();
        PvToast::discardAll();
        DocumentPdfCache::clear();
        actions->mediaStatus = row.mediaStatus;
        DocumentActionTarget t = seeded(Meta::invoices());
        t.number = row.number;
        t.isProvisional = row.provisional;
        t.pdfUrl = server.baseUrlText() + QStringLiteral("/media/documents/2-print.pdf");
        const bool printed = pv::test::runTask(printDocumentPdf(window.get(), t));
        EXPECT_EQ(printed, row.printed);
        ASSERT_EQ(printer->jobs.size(), row.printed ? 1u : 0u);
        if (row.printed) {
            EXPECT_EQ(printer->jobs[0].name, row.job);
            EXPECT_TRUE(printer->jobs[0].pdf.startsWith("%PDF-"));
        }
        EXPECT_EQ(toasts(), row.toast.isEmpty() ? QStringList() : QStringList{row.toast});
    }
}

TEST_F(PrintDocumentTest, ControlPPrintsFromTheNewestShownScreenOnly)
{
    QWidget page(window.get());
    QWidget modal(window.get());
    page.show();
    modal.show();
    int pagePrints = 0, modalPrints = 0;
    auto *below = new PvPrintShortcut(&page, [&] { ++pagePrints; });
    auto pressP = [&](Qt::KeyboardModifiers mods) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_P, mods);
        QCoreApplication::sendEvent(&page, &event);
    };
    pressP(Qt::ControlModifier);
    EXPECT_EQ(pagePrints, 1);
    {
        PvPrintShortcut above(&modal, [&] { ++modalPrints; });
        pressP(Qt::ControlModifier);
        pressP(Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(modalPrints, 1);
        EXPECT_EQ(pagePrints, 1);
        // The newest without a print action leaves the key alone.
        above.setPrintAction(nullptr);
        pressP(Qt::ControlModifier);
        EXPECT_EQ(pagePrints, 1);
    }
    pressP(Qt::MetaModifier);
    EXPECT_EQ(pagePrints, 2);
    delete below;
}

} // namespace
} // namespace pv::documents
