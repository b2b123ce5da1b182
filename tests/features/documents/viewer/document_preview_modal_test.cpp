#include "features/documents/actions/document_actions_fixture.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/viewer/document_preview_modal.h"
#include "features/documents/viewer/pdf_pages_view.h"
#include "features/documents/viewer/pdf_zoom_bar.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "features/documents/viewer/viewer_tool_button.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"

#include <QKeyEvent>
#include <QTimer>
#include <qcoro/qcorosignal.h>

namespace pv::documents {
namespace {

QCoro::Task<void> confirmAfter(QTimer *gate, int *runs)
{
    ++*runs;
    co_await qCoro(gate, &QTimer::timeout);
}

QCoro::Task<void> failingConfirm()
{
    throw std::runtime_error("send exploded");
    co_return;
}

class DocumentPreviewModalTest : public DocumentActionsFixture
{
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        answerer.stop(); // the tests press the buttons themselves
        PvFonts::loadBundled();
        PvMotion::setReduced(true);
        DocumentPdfCache::clear();
    }
    void TearDown() override
    {
        PvMotion::setReduced(false);
        PvThemeHost::instance().apply(false);
        DocumentPdfCache::clear();
        DocumentActionsFixture::TearDown();
    }
    DocumentActionTarget withPdf(const QString &name)
    {
        DocumentActionTarget t = seeded(Meta::invoices());
        t.pdfUrl = server.baseUrlText() + QStringLiteral("/media/documents/") + name;
        return t;
    }
    // Opens the modal; the result lands in `result` once it closes.
    DocumentPreviewModal *open(DocumentActionTarget target, DocumentPreviewOptions options)
    {
        result.reset();
        closed = false;
        QCoro::connect(showDocumentPreviewModal(window.get(), std::move(target), std::move(options)), window.get(),
                       [this](std::optional<bool> value) {
                           result = value;
                           closed = true;
                       });
        DocumentPreviewModal *modal = nullptr;
        waitFor([&] {
            modal = window->findChild<DocumentPreviewModal *>();
            return modal && modal->isVisible();
        });
        return modal;
    }
    static void key(QWidget *to, int k, bool repeat = false, const QString &text = {})
    {
        QKeyEvent event(QEvent::KeyPress, k, {}, text, repeat);
        QCoreApplication::sendEvent(to, &event);
    }
    std::optional<bool> result;
    bool closed = false;
};

TEST_F(DocumentPreviewModalTest, OpensAsPageOrCardByWidthWithTheModesDefaults)
{
    struct Row
    {
        int width;
        DocumentPreviewMode mode;
        bool fullWindow;
        QString title;
        QString primary;
    };
    const Row rows[] = {
        {767, DocumentPreviewMode::confirmSend, false, QStringLiteral("Confirmer l'envoi"), QStringLiteral("Envoyer")},
        {768, DocumentPreviewMode::confirmSend, true, QStringLiteral("Confirmer l'envoi"), QStringLiteral("Envoyer")},
        {1280, DocumentPreviewMode::preview, true, QString::fromUtf8("Aperçu"), QStringLiteral("Ouvrir le PDF")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.width);
        window->resize(row.width, 800);
        DocumentPreviewModal *modal = open(withPdf(QStringLiteral("3-devis.pdf")), {.mode = row.mode});
        ASSERT_TRUE(modal);
        PvOverlayEntry *entry = PvOverlayEntry::of(modal);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->property("pvFullscreen").toBool(), row.fullWindow);
        EXPECT_EQ(modal->titleText(), row.title);
        EXPECT_EQ(modal->primaryButton()->label(), row.primary);
        ASSERT_TRUE(waitFor([modal] { return modal->zoomState()->loaded; }));
        EXPECT_EQ(modal->zoomBar()->countText(), QStringLiteral("3 pages"));
        EXPECT_FALSE(modal->loadingCover()->isVisible());
        QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("pvConfirmCancel")), Qt::LeftButton);
        ASSERT_TRUE(waitFor([this] { return closed; }));
        EXPECT_EQ(result, false);
    }
}

TEST_F(DocumentPreviewModalTest, KeysZoomWithoutModifierAndIgnoreRepeats)
{
    DocumentPreviewModal *modal = open(withPdf(QStringLiteral("1-facture.pdf")), {});
    ASSERT_TRUE(waitFor([modal] { return modal->zoomState()->loaded; }));
    PdfZoomState *zoom = modal->zoomState();
    EXPECT_EQ(modal->zoomBar()->countText(), QStringLiteral("1 page"));
    zoom->setZoom(100);
    struct Step
    {
        int key;
        bool repeat;
        PdfFitMode fit;
        std::optional<double> zoom;
    };
    const Step steps[] = {
        {Qt::Key_Plus, false, PdfFitMode::custom, 110.0},
        {Qt::Key_Plus, true, PdfFitMode::custom, 110.0}, // held: one step only
        {Qt::Key_Equal, false, PdfFitMode::custom, 125.0},
        {Qt::Key_Minus, false, PdfFitMode::custom, 110.0},
        {Qt::Key_0, false, PdfFitMode::width, std::nullopt},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.key);
        key(modal, step.key, step.repeat);
        EXPECT_EQ(zoom->fit, step.fit);
        if (step.zoom) {
            EXPECT_DOUBLE_EQ(zoom->zoomPercent(), *step.zoom);
        }
    }
    // The level button fits the width as well.
    zoom->setFit(PdfFitMode::page);
    modal->zoomBar()->levelButton()->click();
    EXPECT_EQ(zoom->fit, PdfFitMode::width);
    key(modal, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return closed; }));
    EXPECT_EQ(result, false);
}

TEST_F(DocumentPreviewModalTest, ABusySendKeepsTheModalThenClosesWithTrue)
{
    struct Row
    {
        const char *name;
        bool fails;
    };
    for (const Row row : {Row{"send", false}, Row{"send that throws", true}}) {
        SCOPED_TRACE(row.name);
        QTimer gate;
        gate.setSingleShot(true);
        int runs = 0;
        DocumentPreviewOptions options{.mode = DocumentPreviewMode::confirmSend};
        if (row.fails)
            options.onConfirm = [] { return failingConfirm(); };
        else
            options.onConfirm = [&gate, &runs] { return confirmAfter(&gate, &runs); };
        DocumentPreviewModal *modal = open(withPdf(QStringLiteral("1-envoi.pdf")), options);
        ASSERT_TRUE(modal);
        modal->primaryButton()->click();
        if (!row.fails) {
            modal->primaryButton()->click(); // a second tap while busy does nothing
            EXPECT_TRUE(modal->busy());
            key(modal, Qt::Key_Escape);
            modal->close(false);
            QCoreApplication::processEvents();
            EXPECT_FALSE(closed);
            EXPECT_EQ(runs, 1);
            gate.start(0);
        }
        ASSERT_TRUE(waitFor([this] { return closed; }));
        EXPECT_EQ(result, true);
    }
}

TEST_F(DocumentPreviewModalTest, WithoutAPdfTheUnavailablePanelShowsAndTheCardHidesTheZoomBarOnPhones)
{
    struct Row
    {
        const char *name;
        int width;
        std::optional<QString> pdf;
        int mediaStatus;
        bool unavailable;
        bool zoomBar;
    };
    const Row rows[] = {
        {"no address", 1280, std::nullopt, 200, true, true},
        {"refused download", 1280, QStringLiteral("1-absent.pdf"), 404, true, false},
        {"phone card", 390, QStringLiteral("1-ok.pdf"), 200, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        window->resize(row.width, 844);
        actions->mediaStatus = row.mediaStatus;
        DocumentActionTarget t = seeded(Meta::invoices());
        if (row.pdf)
            t.pdfUrl = server.baseUrlText() + QStringLiteral("/media/documents/") + *row.pdf;
        DocumentPreviewModal *modal = open(t, {.mode = DocumentPreviewMode::confirmSend});
        ASSERT_TRUE(modal);
        if (row.pdf) {
            ASSERT_TRUE(waitFor([modal] { return modal->zoomState()->loaded; }));
        }
        EXPECT_EQ(modal->unavailablePanel()->isVisible(), row.unavailable);
        EXPECT_EQ(modal->zoomBar()->isVisible(), row.zoomBar);
        modal->close(false);
        ASSERT_TRUE(waitFor([this] { return closed; }));
    }
}

TEST_F(DocumentPreviewModalTest, Screens)
{
    struct Look
    {
        bool dark;
        int width, height;
        const char *name;
    };
    const Look looks[] = {{false, 1280, 800, "light_wide"},
                          {true, 1280, 800, "dark_wide"},
                          {false, 390, 844, "light_narrow"},
                          {true, 390, 844, "dark_narrow"}};
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        PvThemeHost::instance().apply(look.dark);
        window->resize(look.width, look.height);
        paintBackground();
        for (const bool withPdfFile : {true, false}) {
            DocumentActionTarget t = seeded(Meta::invoices());
            if (withPdfFile)
                t.pdfUrl = server.baseUrlText() + QStringLiteral("/media/documents/2-facture.pdf");
            DocumentPreviewModal *modal =
                open(t, {.mode = DocumentPreviewMode::confirmSend,
                         .message = QString::fromUtf8("Vérifiez le document avant l'envoi à Brasserie Dupont. "
                                                      "L'e-mail sera envoyé immédiatement au destinataire.")});
            ASSERT_TRUE(modal);
            if (withPdfFile) {
                ASSERT_TRUE(waitFor([modal] { return modal->zoomState()->loaded; }));
                ASSERT_TRUE(waitFor([modal] {
                    return !modal->pagesView()->rendering() && !modal->pagesView()->pageImage(0).isNull();
                }));
            }
            waitFor([] { return false; }, 100);
            EXPECT_TRUE(window->grab().save(
                shot(QStringLiteral("preview_modal%1_%2").arg(withPdfFile ? "" : "_unavailable", look.name))));
            modal->close(false);
            ASSERT_TRUE(waitFor([this] { return closed; }));
        }
    }
}

} // namespace
} // namespace pv::documents
