#include "features/documents/viewer/pdf_pages_view.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "standin_document_action_routes.h"
#include "ui/components/motion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>

#include <memory>
#include <stdexcept>

namespace pv::documents {
namespace {

QCoro::Task<QByteArray> readyBytes(QByteArray bytes) { co_return bytes; }

QCoro::Task<QByteArray> failingBytes()
{
    throw std::runtime_error("download failed");
    co_return QByteArray();
}

QCoro::Task<QByteArray> bytesAfter(QTimer *gate, QByteArray bytes)
{
    co_await qCoro(gate, &QTimer::timeout);
    co_return bytes;
}

PdfPagesView::BytesLoader loaderOf(QByteArray bytes)
{
    return [bytes] { return readyBytes(bytes); };
}

bool waitUntil(const std::function<bool()> &done, int ms = 8000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A pages view in a window whose viewport has exactly the size asked for.
struct ShownView
{
    ShownView(PdfZoomState &state, PdfPagesView::BytesLoader loader, QSize viewport)
    {
        view = std::make_unique<PdfPagesView>(&state, std::move(loader));
        view->resize(viewport);
        view->show();
        waitUntil([&] { return state.loaded; });
        // Scroll bars take room once pages are laid out: grow the frame by what they took.
        QCoreApplication::processEvents();
        const QSize inner = view->viewport()->size();
        view->resize(view->size() + (viewport - inner));
        QCoreApplication::processEvents();
    }
    bool rendered(qreal scale) const
    {
        for (int i = 0; i < view->pageCount(); ++i)
            if (view->renderedScale(i) != scale)
                return false;
        return !view->rendering();
    }
    std::unique_ptr<PdfPagesView> view;
};

class PdfPagesViewTest : public ::testing::Test
{
protected:
    void SetUp() override { PvMotion::setReduced(true); }
    void TearDown() override { PvMotion::setReduced(false); }
};

TEST_F(PdfPagesViewTest, FitFollowsTheViewportTheModeAndPageOneRotation)
{
    PdfZoomState state;
    ShownView shown(state, loaderOf(standinGeneratedPdf(2, "Facture")), QSize(900, 700));
    ASSERT_TRUE(state.loaded);
    EXPECT_EQ(state.pageCount, 2);
    EXPECT_FALSE(state.isFailed);
    struct Row
    {
        const char *name;
        PdfFitMode fit;
        int rotation;
        double expected;
    };
    const Row rows[] = {
        {"page fit: the height wins", PdfFitMode::page, 0, (700 - 32) / (842 * 4.0 / 3) * 100},
        {"width fit", PdfFitMode::width, 0, (900 - 32) / (595 * 4.0 / 3) * 100},
        {"page 1 turned: 842 wide", PdfFitMode::width, 90, (900 - 32) / (842 * 4.0 / 3) * 100},
        {"custom follows the chosen zoom", PdfFitMode::custom, 0, 100},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        state.clearRotations();
        if (row.rotation)
            state.rotate(1, row.rotation);
        state.setFit(row.fit);
        waitUntil([&] { return std::abs(state.zoomPercent() - row.expected) < 0.05; }, 2000);
        EXPECT_NEAR(state.zoomPercent(), row.expected, 0.05);
    }
    EXPECT_NEAR(state.zoomPercent(), 100, 0.01);
}

TEST_F(PdfPagesViewTest, ScrollKeepsTheCurrentPageAndRequestsLandSixteenBelowTheTop)
{
    PdfZoomState state;
    state.setZoom(100);
    ShownView shown(state, loaderOf(standinGeneratedPdf(3, "Carre", QSizeF(1000, 1000))), QSize(1000, 600));
    ASSERT_EQ(shown.view->viewport()->height(), 600);
    const qreal page = 1000 * 4.0 / 3;
    EXPECT_NEAR(shown.view->pageOffset(1), 16 + page + 16, 0.01);
    struct Row
    {
        int offset;
        int current;
    };
    for (const Row row : {Row{0, 1}, Row{1165, 1}, Row{1166, 2}, Row{2700, 3}, Row{10, 1}}) {
        SCOPED_TRACE(row.offset);
        shown.view->verticalScrollBar()->setValue(row.offset);
        EXPECT_EQ(state.currentPage, row.current);
        EXPECT_DOUBLE_EQ(state.scrollOffset, row.offset);
    }
    state.goToPage(2);
    ASSERT_TRUE(waitUntil([&] { return !state.requestedPage.has_value(); }));
    ASSERT_TRUE(shown.view->scrollTarget());
    EXPECT_NEAR(*shown.view->scrollTarget(), 16 + page + 16 - 16, 0.01);
    EXPECT_EQ(shown.view->verticalScrollBar()->value(), 1349);
    EXPECT_EQ(state.currentPage, 2);
}

TEST_F(PdfPagesViewTest, PagesRenderOnWhiteAndAgainOnlyWhenTheScaleMoves)
{
    PdfZoomState state;
    state.setZoom(100);
    ShownView shown(state, loaderOf(standinGeneratedPdf(3, "Devis")), QSize(700, 600));
    const qreal at100 = 4.0 / 3;
    ASSERT_TRUE(waitUntil([&] { return shown.rendered(at100); }));
    const QImage &first = shown.view->pageImage(0);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.pixelColor(1, 1), QColor(Qt::white));

    // A notification without a zoom change renders nothing.
    int passes = 0;
    QObject::connect(shown.view.get(), &PdfPagesView::renderPassFinished, [&] { ++passes; });
    state.notify();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.rendered(at100));

    // Zooming during a pass: every page ends at the latest zoom.
    state.setZoom(125);
    state.setZoom(150);
    ASSERT_TRUE(waitUntil([&] { return shown.rendered(2.0); }));
    EXPECT_GE(passes, 1);
    EXPECT_NEAR(shown.view->pageImage(1).width() / shown.view->pageImage(1).devicePixelRatio(), 595 * 2.0, 2);
}

TEST_F(PdfPagesViewTest, EveryFailureEndsInTheSameReport)
{
    struct Row
    {
        const char *name;
        PdfPagesView::BytesLoader loader;
    };
    const Row rows[] = {
        {"no loader", nullptr},
        {"not a PDF", loaderOf(QByteArray("<html>nope</html>"))},
        {"failing download", [] { return failingBytes(); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PdfZoomState state;
        PdfPagesView view(&state, row.loader);
        view.resize(600, 500);
        view.show();
        ASSERT_TRUE(waitUntil([&] { return state.loaded; }));
        EXPECT_TRUE(state.isFailed);
        EXPECT_FALSE(state.zoomable);
        EXPECT_EQ(view.pageCount(), 0);
    }
}

TEST_F(PdfPagesViewTest, RemovedWhileLoadingLeavesTheControllerAlone)
{
    PdfZoomState state;
    QTimer gate;
    gate.setSingleShot(true);
    auto view = std::make_unique<PdfPagesView>(
        &state, [&gate] { return bytesAfter(&gate, standinGeneratedPdf(1, "Tard")); });
    view->resize(500, 400);
    view->show();
    QCoreApplication::processEvents();
    view.reset();
    gate.start(0);
    waitUntil([] { return false; }, 200);
    EXPECT_FALSE(state.loaded);
    EXPECT_EQ(state.pageCount, 0);
    EXPECT_FALSE(state.isFailed);
}

} // namespace
} // namespace pv::documents
