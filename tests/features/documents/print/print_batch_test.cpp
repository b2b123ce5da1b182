#include "features/documents/actions/document_actions_fixture.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/print/print_batch.h"
#include "features/documents/print/print_document.h"
#include "features/documents/print/print_progress_card.h"
#include "features/documents/print/recording_print_service.h"
#include "standin_print_merge_routes.h"

#include <QLabel>
#include <QPdfDocument>
#include <QAbstractButton>
#include <QBuffer>
#include <QTimer>
#include <qcoro/qcorosignal.h>

namespace pv::documents {
namespace {

QCoro::Task<QByteArray> bytesNow(QByteArray bytes) { co_return bytes; }

QCoro::Task<QByteArray> bytesWhenOpen(QTimer *gate, QByteArray bytes)
{
    co_await qCoro(gate, &QTimer::timeout);
    co_return bytes;
}

int pagesOf(const QByteArray &pdf)
{
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    return document.status() == QPdfDocument::Status::Ready ? document.pageCount() : -1;
}

class PrintBatchTest : public DocumentActionsFixture
{
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        merge = standinInstallPrintMergeRoutes(server);
        PrintService::install(printer);
    }
    void TearDown() override
    {
        PrintService::install(nullptr);
        DocumentActionsFixture::TearDown();
    }
    static PrintBatchItem pdfItem(const QString &label, int pages = 1)
    {
        const QByteArray bytes = standinGeneratedPdf(pages, label.toLatin1());
        return {label, [bytes] { return bytesNow(bytes); }};
    }
    static PrintBatchItem gifItem(const QString &label)
    {
        return {label, [] { return bytesNow(QByteArray("GIF89a") + QByteArray(40, '\0')); }};
    }
    size_t calls(const QByteArray &method, const char *path) const { return requests(method, QString::fromLatin1(path)); }

    std::shared_ptr<StandinPrintMerge> merge;
    std::shared_ptr<RecordingPrintService> printer = std::make_shared<RecordingPrintService>();
};

TEST_F(PrintBatchTest, UploadsEveryUsablePartAndAsksBeforePrintingTheRest)
{
    answerer.stop(); // the question is read, then answered here
    struct Row
    {
        const char *name;
        bool accept;
        size_t printed;
    };
    for (const Row row : {Row{"declined", false, 0}, Row{"confirmed", true, 1}}) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        printer->jobs.clear();
        PrintBatchLimits limits;
        limits.maxPartBytes = standinGeneratedPdf(2, "F-2").size() + 10; // a 6-page part is too big
        std::vector<PrintBatchItem> items{pdfItem("F-1"), gifItem("F-2"), pdfItem("F-3", 2), pdfItem("F-4", 6),
                                          pdfItem("F-5")};
        bool finished = false;
        QCoro::connect(printSelectionBatch(window.get(), items, QStringLiteral("invoices-2026-01-10.pdf"),
                                           {QStringLiteral("#77")}, limits),
                       window.get(), [&finished] { finished = true; });
        QWidget *answer = nullptr;
        ASSERT_TRUE(waitFor([&] {
            answer = window->findChild<QWidget *>(QLatin1String(row.accept ? "pvConfirmOk" : "pvConfirmCancel"));
            return answer && answer->isVisible();
        }));
        // The unavailable label first, then the failed ones in selection order.
        QStringList texts;
        for (const QLabel *label : answer->window()->findChildren<QLabel *>())
            if (label->isVisible())
                texts << label->text();
        EXPECT_TRUE(texts.contains(QString::fromUtf8("3 document(s) non imprimable(s) : #77, F-2, F-4. Imprimer les autres ?")))
            << texts.join(QLatin1Char('|')).toStdString();
        QTest::mouseClick(answer, Qt::LeftButton, {}, answer->rect().center());
        ASSERT_TRUE(waitFor([&finished] { return finished; }));
        EXPECT_EQ(calls("POST", "/document-actions/print-merge/{job}/part"), 3u);
        ASSERT_EQ(merge->merged.size(), 1u);
        EXPECT_EQ(merge->merged.begin()->second, (std::vector<qint64>{0, 2, 4}));
        merge->merged.clear();
        ASSERT_EQ(printer->jobs.size(), row.printed);
        if (row.printed) {
            EXPECT_EQ(printer->jobs[0].name, QStringLiteral("invoices-2026-01-10.pdf"));
            EXPECT_EQ(pagesOf(printer->jobs[0].pdf), 3);
        }
        EXPECT_FALSE(printBatchBusy());
        EXPECT_FALSE(window->findChild<PrintProgressCard *>());
        waitFor([this] { return !window->findChild<QWidget *>(QStringLiteral("pvConfirmOk")); }, 2000);
    }
}

TEST_F(PrintBatchTest, OneItemNeedsNoMergeJobAndLimitsStopEarly)
{
    struct Row
    {
        const char *name;
        std::vector<PrintBatchItem> items;
        QStringList unavailable;
        int routeStatus;
        int partStatus;
        size_t merges;
        size_t deletes;
        size_t printed;
        QString toast;
    };
    std::vector<PrintBatchItem> many;
    for (int i = 0; i < 51; ++i)
        many.push_back(pdfItem(QStringLiteral("F-%1").arg(i)));
    const Row rows[] = {
        {"one item", {pdfItem("F-1", 2)}, {}, 0, 200, 0, 0, 1, QString()},
        {"fifty-one", many, {}, 0, 200, 0, 0, 0, QStringLiteral("Sélectionnez au maximum 50 documents à la fois.")},
        {"only unavailable", {}, {QStringLiteral("#1"), QStringLiteral("#2")}, 0, 200, 0, 0, 0,
         QStringLiteral("Aucun PDF disponible pour ce document.")},
        {"older server", {pdfItem("F-1"), pdfItem("F-2")}, {}, 404, 200, 1, 0, 0,
         QStringLiteral("Action indisponible pour le moment : le serveur n'a pas encore reçu la mise à jour.")},
        {"every upload fails", {pdfItem("F-1"), pdfItem("F-2")}, {}, 0, 500, 1, 1, 0,
         QStringLiteral("Aucun document de la sélection ne peut être imprimé.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        printer->jobs.clear();
        PvToast::discardAll();
        merge->routeStatus = row.routeStatus;
        merge->partStatus = row.partStatus;
        pv::test::runTask(printSelectionBatch(window.get(), row.items, QStringLiteral("job.pdf"), row.unavailable));
        EXPECT_EQ(calls("POST", "/document-actions/print-merge"), row.merges);
        EXPECT_EQ(calls("DELETE", "/document-actions/print-merge/{job}"), row.deletes);
        EXPECT_EQ(printer->jobs.size(), row.printed);
        EXPECT_EQ(toasts(), row.toast.isEmpty() ? QStringList() : QStringList{row.toast});
        EXPECT_FALSE(printBatchBusy());
    }
}

TEST_F(PrintBatchTest, CancelFromTheCardDeletesTheJobSilentlyAndASecondBatchWaitsItsTurn)
{
    QTimer gate;
    gate.setSingleShot(true);
    const QByteArray slow = standinGeneratedPdf(1, "Lent");
    std::vector<PrintBatchItem> items{pdfItem("F-1"), pdfItem("F-2"), pdfItem("F-3"),
                                      {QStringLiteral("F-4"), [&gate, slow] { return bytesWhenOpen(&gate, slow); }}};
    bool finished = false;
    QCoro::connect(printSelectionBatch(window.get(), items, QStringLiteral("job.pdf")), window.get(),
                   [&finished] { finished = true; });
    // Three parts are answered while the fourth is still being prepared.
    PrintProgressCard *card = nullptr;
    ASSERT_TRUE(waitFor([&] {
        card = window->findChild<PrintProgressCard *>();
        return card && card->text() == QString::fromUtf8("Préparation de 3 / 4");
    }));
    EXPECT_EQ(calls("POST", "/document-actions/print-merge/{job}/part"), 3u);
    EXPECT_TRUE(printBatchBusy());

    // Another batch meanwhile is turned away.
    pv::test::runTask(printSelectionBatch(window.get(), {pdfItem("G-1"), pdfItem("G-2")}, QStringLiteral("b.pdf")));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("Une impression est déjà en préparation.")});
    PvToast::discardAll();

    auto *close = card->findChild<QAbstractButton *>();
    ASSERT_TRUE(close);
    close->click();
    gate.start(0);
    ASSERT_TRUE(waitFor([&finished] { return finished; }));
    EXPECT_EQ(calls("POST", "/document-actions/print-merge/{job}/part"), 3u); // the fourth was never sent
    EXPECT_EQ(calls("DELETE", "/document-actions/print-merge/{job}"), 1u);
    EXPECT_EQ(calls("POST", "/document-actions/print-merge/{job}/finish"), 0u);
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_FALSE(printBatchBusy());
}

TEST_F(PrintBatchTest, DocumentSelectionsNameTheJobAndSetAsideWhatHasNoPdf)
{
    accept = true;
    std::vector<DocumentActionTarget> targets;
    for (int i = 0; i < 3; ++i) {
        DocumentActionTarget t = seeded(Meta::invoices());
        t.number = QStringLiteral("F-%1").arg(i + 1);
        t.pdfUrl = server.baseUrlText() + QStringLiteral("/media/documents/1-f%1.pdf").arg(i + 1);
        targets.push_back(t);
    }
    targets[1].isProvisional = true;
    targets[2].number.clear();
    pv::test::runTask(printDocumentsSelection(window.get(), targets, QStringLiteral("invoices")));
    EXPECT_EQ(confirmations, 1); // "F-2" could not be printed
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_EQ(printer->jobs[0].name,
              QStringLiteral("invoices-") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                  QStringLiteral(".pdf"));
    EXPECT_EQ(pagesOf(printer->jobs[0].pdf), 2);
    // The batch downloads for itself; the viewers' cache is left alone.
    EXPECT_TRUE(DocumentPdfCache::addresses().empty());
}

} // namespace
} // namespace pv::documents
