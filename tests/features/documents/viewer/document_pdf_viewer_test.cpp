#include "features/documents/actions/document_actions_fixture.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/pdf/pdf_action_lock.h"
#include "features/documents/viewer/document_pdf_viewer.h"
#include "features/documents/viewer/pdf_pages_view.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "features/documents/viewer/viewer_tool_button.h"
#include "standin_fault.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace pv::documents {
namespace {

QCoro::Task<LocalDocumentPdf> deviceRendering(qint64)
{
    co_return LocalDocumentPdf{standinGeneratedPdf(3, "Rendu local"), {}};
}

class DocumentPdfViewerTest : public DocumentActionsFixture
{
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        PvFonts::loadBundled();
        PvMotion::setReduced(true);
        DocumentPdfCache::clear();
        layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(16, 16, 16, 16);
    }
    void TearDown() override
    {
        PvMotion::setReduced(false);
        PvThemeHost::instance().apply(false);
        DocumentPdfCache::clear();
        DocumentActionsFixture::TearDown();
    }
    QString media(const QString &name) const
    {
        return server.baseUrlText() + QStringLiteral("/media/documents/") + name;
    }
    // A viewer in the window, `width` wide, its summary sheet a plain label.
    DocumentPdfViewer *open(DocumentActionTarget target, std::optional<QString> url, int viewerWidth = 900)
    {
        // The desktop page makes the fit buttons icon-only below 640.
        const bool compact = viewerWidth < 640;
        delete viewer;
        auto *summary = new QLabel(QStringLiteral("Facture F-2026-001 — 120,00 €"));
        summary->setMinimumHeight(120);
        viewer = new DocumentPdfViewer({.target = std::move(target), .pdfUrl = std::move(url), .fallback = summary,
                                        .height = 560, .onFullScreen = [this] { ++fullScreens; },
                                        .compact = compact});
        viewer->setFixedWidth(viewerWidth);
        layout->addWidget(viewer, 0, Qt::AlignTop | Qt::AlignHCenter);
        waitFor([this] { return viewer->isVisible() && viewer->width() == viewer->minimumWidth(); });
        return viewer;
    }
    bool loaded() const
    {
        return viewer->zoomState()->loaded && (viewer->zoomState()->isFailed || viewer->zoomState()->pageCount > 0);
    }
    void press(int key, Qt::KeyboardModifiers mods = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(viewer, &event);
    }

    QVBoxLayout *layout = nullptr;
    DocumentPdfViewer *viewer = nullptr;
    int fullScreens = 0;
};

TEST_F(DocumentPdfViewerTest, InitialFitComesFromTheWidthOnce)
{
    struct Row
    {
        int width;
        PdfFitMode fit;
    };
    for (const Row row : {Row{559, PdfFitMode::width}, Row{560, PdfFitMode::page}, Row{900, PdfFitMode::page}}) {
        SCOPED_TRACE(row.width);
        open(seeded(Meta::invoices()), media(QStringLiteral("1-fit.pdf")), row.width);
        EXPECT_EQ(viewer->zoomState()->fit, row.fit);
        viewer->setFixedWidth(row.width == 559 ? 900 : 400);
        waitFor([this] { return viewer->width() == viewer->minimumWidth(); });
        EXPECT_EQ(viewer->zoomState()->fit, row.fit);
    }
}

TEST_F(DocumentPdfViewerTest, ToolbarFollowsLoadingKeysWheelAndMenu)
{
    server.addFault("GET", QStringLiteral("/media/documents/{name}"),
                    [] { StandinFault f; f.delay = std::chrono::milliseconds(300); f.remaining = 1; return f; }());
    open(seeded(Meta::invoices()), media(QStringLiteral("2-facture.pdf")));
    // While the bytes come: counter without a count, every control off, the cover up.
    EXPECT_EQ(viewer->pageText(), QStringLiteral("1 / -"));
    EXPECT_FALSE(viewer->controlsEnabled());
    EXPECT_FALSE(viewer->fitButton(true)->isEnabled());
    EXPECT_TRUE(viewer->loadingCover()->isVisible());
    ASSERT_TRUE(waitFor([this] { return loaded(); }));
    EXPECT_FALSE(viewer->zoomState()->isFailed);
    EXPECT_FALSE(viewer->loadingCover()->isVisible());
    EXPECT_FALSE(viewer->fallbackPanel()->isVisible());
    EXPECT_EQ(viewer->pageText(), QStringLiteral("1 / 2"));
    EXPECT_TRUE(viewer->controlsEnabled());
    EXPECT_EQ(requests("GET", QStringLiteral("/media/documents/{name}")), 1u);

    PdfZoomState *zoom = viewer->zoomState();
    struct Step
    {
        const char *name;
        std::function<void()> act;
        PdfFitMode fit;
        std::optional<double> zoom;
    };
    const Step steps[] = {
        {"menu 125", [this] { viewer->chooseZoomEntry(3); }, PdfFitMode::custom, 125.0},
        {"ctrl+plus", [this] { press(Qt::Key_Plus, Qt::ControlModifier); }, PdfFitMode::custom, 150.0},
        {"ctrl+minus", [this] { press(Qt::Key_Minus, Qt::ControlModifier); }, PdfFitMode::custom, 125.0},
        {"ctrl+0 fits the page", [this] { press(Qt::Key_0, Qt::ControlModifier); }, PdfFitMode::page, std::nullopt},
        {"width button", [this] { viewer->fitButton(false)->click(); }, PdfFitMode::width, std::nullopt},
        {"plain minus does nothing", [this] { press(Qt::Key_Minus); }, PdfFitMode::width, std::nullopt},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(zoom->fit, step.fit);
        if (step.zoom) {
            EXPECT_DOUBLE_EQ(zoom->zoomPercent(), *step.zoom);
        }
        const auto menu = viewer->zoomMenu();
        EXPECT_EQ(menu[3].checked, step.zoom == 125.0);
        EXPECT_EQ(menu[7].checked, step.fit == PdfFitMode::page);
        EXPECT_EQ(menu[8].checked, step.fit == PdfFitMode::width);
        EXPECT_EQ(viewer->fitButton(true)->isSelected(), step.fit == PdfFitMode::page);
        EXPECT_EQ(viewer->fitButton(false)->isSelected(), step.fit == PdfFitMode::width);
    }

    // Control + wheel zooms (a delta of exactly 0 zooms out); without it the pages scroll.
    zoom->setZoom(100);
    QWidget *area = viewer->pagesView()->viewport();
    for (const auto &[delta, mods, expected] :
         {std::tuple{120, Qt::KeyboardModifiers(Qt::ControlModifier), 110.0},
          std::tuple{0, Qt::KeyboardModifiers(Qt::ControlModifier), 100.0},
          std::tuple{-120, Qt::KeyboardModifiers(), 100.0}}) {
        SCOPED_TRACE(delta);
        QWheelEvent wheel(QPointF(50, 50), area->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, delta), Qt::NoButton,
                          mods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(area, &wheel);
        EXPECT_DOUBLE_EQ(zoom->zoomPercent(), expected);
    }

    // Page Down asks for the next page; on the last page it asks for it again.
    press(Qt::Key_PageDown);
    EXPECT_EQ(zoom->requestedPage, 2);
    ASSERT_TRUE(waitFor([zoom] { return !zoom->requestedPage; }));
    ASSERT_TRUE(waitFor([zoom] { return zoom->currentPage == 2; }));
    press(Qt::Key_PageDown);
    EXPECT_EQ(zoom->requestedPage, 2);
}

TEST_F(DocumentPdfViewerTest, AreaShowsPlaceholderSheetOrPages)
{
    struct Row
    {
        const char *name;
        bool provisional;
        QString url;
        int mediaStatus;
        bool sheet;
        bool openActive;
        bool placeholder;
        int downloads;
    };
    const Row rows[] = {
        {"provisional", true, QStringLiteral("1-x.pdf"), 200, false, false, true, 0},
        {"no address", false, QString(), 200, true, false, false, 0},
        {"missing file", false, QStringLiteral("1-absent.pdf"), 404, true, true, false, 1},
        {"pages", false, QStringLiteral("1-ok.pdf"), 200, false, false, false, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        DocumentPdfCache::clear();
        actions->mediaStatus = row.mediaStatus;
        DocumentActionTarget t = seeded(Meta::invoices());
        t.isProvisional = row.provisional;
        open(t, row.url.isEmpty() ? std::nullopt : std::optional<QString>(media(row.url)));
        waitFor([this] { return loaded(); }, row.url.isEmpty() || row.provisional ? 200 : 5000);
        EXPECT_EQ(viewer->placeholder() && viewer->placeholder()->isVisible(), row.placeholder);
        EXPECT_EQ(viewer->fallbackPanel() && viewer->fallbackPanel()->isVisible(), row.sheet);
        EXPECT_EQ(viewer->openButton() && viewer->openButton()->isVisible(), row.sheet);
        if (row.sheet) {
            EXPECT_EQ(viewer->openButton()->isActive(), row.openActive);
        }
        EXPECT_EQ(viewer->loadingCover() && viewer->loadingCover()->isVisible(), false);
        EXPECT_FALSE(row.provisional && viewer->controlsEnabled());
        EXPECT_EQ(requests("GET", QStringLiteral("/media/documents/{name}")), size_t(row.downloads));
    }
}

TEST_F(DocumentPdfViewerTest, UnreachableServerShowsTheDevicePdf)
{
    // The stand-in drops the connection; the device renders the document itself.
    ProvisionalPdf::canRender = [] { return true; };
    LocalPdfHooks::render = [](qint64 id) { return deviceRendering(id); };
    StandinFault drop;
    drop.drop = true;
    server.addFault("GET", QStringLiteral("/media/documents/{name}"), drop);
    open(seeded(Meta::invoices()), media(QStringLiteral("1-serveur.pdf")));
    ASSERT_TRUE(waitFor([this] { return loaded(); }));
    EXPECT_FALSE(viewer->zoomState()->isFailed);
    EXPECT_EQ(viewer->zoomState()->pageCount, 3);

    // A refusal of the server itself (404) is no reason to render locally.
    server.clearFaults();
    actions->mediaStatus = 404;
    open(seeded(Meta::invoices()), media(QStringLiteral("1-absent.pdf")));
    ASSERT_TRUE(waitFor([this] { return loaded(); }));
    EXPECT_TRUE(viewer->zoomState()->isFailed);
}

TEST_F(DocumentPdfViewerTest, Screens)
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
        for (const bool provisional : {false, true}) {
            // The previous viewer's fixed width would keep the window from narrowing.
            delete viewer;
            viewer = nullptr;
            layout->activate();
            window->setMinimumSize(0, 0);
            window->resize(look.width, look.height);
            QCoreApplication::processEvents();
            paintBackground();
            DocumentActionTarget t = seeded(Meta::invoices());
            t.isProvisional = provisional;
            open(t, media(QStringLiteral("2-facture.pdf")), look.width - 32);
            if (!provisional) {
                ASSERT_TRUE(waitFor([this] { return loaded(); }));
                auto *pages = viewer->pagesView();
                ASSERT_TRUE(waitFor([pages] {
                    return !pages->rendering() && !pages->pageImage(0).isNull();
                }));
            }
            QCoreApplication::processEvents();
            EXPECT_TRUE(window->grab().save(
                shot(QStringLiteral("pdf_viewer%1_%2").arg(provisional ? "_provisional" : "", look.name))));
        }
    }
}

} // namespace
} // namespace pv::documents
