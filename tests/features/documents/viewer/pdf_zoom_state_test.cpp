#include "features/documents/viewer/pdf_zoom_state.h"

#include <gtest/gtest.h>

namespace pv::documents {
namespace {

struct Counter
{
    explicit Counter(PdfZoomState &state)
    {
        QObject::connect(&state, &PdfZoomState::changed, [this] { ++count; });
    }
    int count = 0;
};

TEST(PdfZoomState, StartsFittedToThePageAndNothingOpen)
{
    PdfZoomState state;
    const PdfViewerStatus status = state.status();
    EXPECT_EQ(state.fit, PdfFitMode::page);
    EXPECT_DOUBLE_EQ(status.zoomPercent, 100);
    EXPECT_EQ(status.pageCount, 0);
    EXPECT_FALSE(status.loaded);
    EXPECT_FALSE(status.isFailed);
    EXPECT_TRUE(status.zoomable);
    EXPECT_EQ(state.currentPage, 1);
    EXPECT_FALSE(state.hasRotations());
}

TEST(PdfZoomState, ZoomStepsAndLimitsSwitchToCustomAndAlwaysNotify)
{
    struct Row
    {
        const char *name;
        PdfFitMode fit;
        double start; // fitZoom or customZoom, by mode
        int direction;
        std::optional<double> set; // setZoom instead of zoomBy
        double expected;
    };
    const Row rows[] = {
        {"fitted 87.3 in", PdfFitMode::width, 87.3, 1, {}, 90},
        {"fitted 87.3 out", PdfFitMode::width, 87.3, -1, {}, 75},
        {"100.4 in", PdfFitMode::page, 100.4, 1, {}, 110},
        {"100.4 out", PdfFitMode::page, 100.4, -1, {}, 90},
        {"300 in stays", PdfFitMode::custom, 300, 1, {}, 300},
        {"25 out stays", PdfFitMode::custom, 25, -1, {}, 25},
        {"direction 0 zooms out", PdfFitMode::custom, 100, 0, {}, 90},
        {"set 10", PdfFitMode::page, 100, 0, 10.0, 25},
        {"set 500", PdfFitMode::page, 100, 0, 500.0, 300},
        {"set 125", PdfFitMode::width, 60, 0, 125.0, 125},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PdfZoomState state;
        state.fit = row.fit;
        if (row.fit == PdfFitMode::custom)
            state.customZoom = row.start;
        else
            state.fitZoom = row.start;
        Counter changes(state);
        if (row.set)
            state.setZoom(*row.set);
        else
            state.zoomBy(row.direction);
        EXPECT_EQ(state.fit, PdfFitMode::custom);
        EXPECT_DOUBLE_EQ(state.zoomPercent(), row.expected);
        EXPECT_EQ(changes.count, 1);
    }
}

TEST(PdfZoomState, PageRequestsAreClampedAndNeedPages)
{
    struct Row
    {
        const char *name;
        int pageCount;
        int current;
        std::function<void(PdfZoomState &)> act;
        std::optional<int> requested;
        int notifications;
    };
    const Row rows[] = {
        {"beyond the end", 3, 1, [](PdfZoomState &s) { s.goToPage(7); }, 3, 1},
        {"nothing open", 0, 1, [](PdfZoomState &s) { s.goToPage(2); }, std::nullopt, 0},
        {"previous on page 1", 3, 1, [](PdfZoomState &s) { s.previousPage(); }, 1, 1},
        {"next from 2", 3, 2, [](PdfZoomState &s) { s.nextPage(); }, 3, 1},
        {"same current page", 3, 2, [](PdfZoomState &s) { s.setCurrentPage(2); }, std::nullopt, 0},
        {"new current page", 3, 2, [](PdfZoomState &s) { s.setCurrentPage(3); }, std::nullopt, 1},
        {"unchanged fit", 3, 1, [](PdfZoomState &s) { s.setFit(PdfFitMode::page); }, std::nullopt, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PdfZoomState state;
        state.pageCount = row.pageCount;
        state.currentPage = row.current;
        Counter changes(state);
        row.act(state);
        EXPECT_EQ(state.requestedPage, row.requested);
        EXPECT_EQ(changes.count, row.notifications);
    }
}

TEST(PdfZoomState, RotationsWrapAndDropZero)
{
    PdfZoomState state;
    state.pageCount = 3;
    Counter changes(state);
    for (int i = 0; i < 4; ++i)
        state.rotate(2, 90);
    EXPECT_FALSE(state.hasRotations());
    EXPECT_EQ(changes.count, 4);

    state.rotate(std::nullopt, -90);
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(state.rotationOf(page), 270) << page;
    EXPECT_EQ(changes.count, 5);

    state.clearRotations();
    EXPECT_EQ(changes.count, 6);
    state.clearRotations(); // empty: no notification
    EXPECT_EQ(changes.count, 6);

    PdfZoomState empty; // no pages yet: page 1 alone turns
    empty.rotate(std::nullopt, 180);
    EXPECT_EQ(empty.rotations, (std::map<int, int>{{1, 180}}));

    // update sets what it is given and always notifies.
    state.update(true, {.pageCount = 4});
    EXPECT_TRUE(state.loaded);
    EXPECT_EQ(state.pageCount, 4);
    EXPECT_FALSE(state.isFailed);
    state.update(true, {.isFailed = true, .zoomable = false});
    EXPECT_EQ(state.pageCount, 4);
    EXPECT_FALSE(state.status().zoomable);
    EXPECT_EQ(changes.count, 8);
}

} // namespace
} // namespace pv::documents
