#include "ui/components/component_test_support.h"

#include "theme/pv_fonts.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"
#include "ui/gallery/png_gallery.h"
#include "ui/views/views_gallery.h"

#include <QApplication>
#include <QSet>

namespace pv {
namespace {

// Every gallery sheet: Tab from the first control visits each focusable
// control once, cell by cell in reading order, and comes back to the start.
class KeyboardTabOrderTest : public ::testing::Test
{
protected:
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The cell (in reading order) that holds `w`, -1 for none.
    static int cellOf(const PvGallerySheet *sheet, const QWidget *w)
    {
        const auto &cells = sheet->cells();
        for (int i = 0; i < cells.size(); ++i)
            if (cells[i].control == w || cells[i].control->isAncestorOf(w))
                return i;
        return -1;
    }

    static bool tabStop(const QWidget *w, const QWidget *root)
    {
        return w->isVisibleTo(root) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
    }

    // Returns the number of stops walked.
    int walk(const QString &name, PvGallerySheet *made)
    {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<PvGallerySheet> sheet(made);
        sheet->resize(sheet->sizeHint());
        sheet->show();
        sheet->activateWindow();
        (void)QTest::qWaitForWindowActive(sheet.get(), 2000);
        settle();
        QSet<QWidget *> stops;
        for (QWidget *w : sheet->findChildren<QWidget *>())
            if (tabStop(w, sheet.get()))
                stops.insert(w);
        if (stops.isEmpty())
            return 0;
        // Tab into the sheet from nothing focused: its first stop.
        if (QWidget *f = QApplication::focusWidget())
            f->clearFocus();
        QTest::keyClick(sheet.get(), Qt::Key_Tab);
        settle();
        QWidget *start = QApplication::focusWidget();
        EXPECT_NE(start, nullptr);
        if (!start)
            return 0;
        QList<QWidget *> visited{start};
        for (int i = 0; i <= stops.size() + 2; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
            QWidget *now = QApplication::focusWidget();
            EXPECT_NE(now, nullptr) << "the focus left the screen after " << visited.size() << " stops";
            if (!now || now == start)
                break;
            visited << now;
        }
        EXPECT_EQ(QApplication::focusWidget(), start) << "Tab never came back to the first control";
        const QSet<QWidget *> seen(visited.begin(), visited.end());
        EXPECT_EQ(seen.size(), visited.size()) << "a control was visited twice";
        EXPECT_EQ(seen, stops) << "visited " << seen.size() << " of " << stops.size() << " controls";
        int lastCell = -1;
        for (QWidget *w : visited) {
            const int cell = cellOf(sheet.get(), w);
            EXPECT_GE(cell, lastCell) << "out of reading order: " << w->metaObject()->className();
            lastCell = std::max(lastCell, cell);
        }
        return int(visited.size());
    }
};

TEST_F(KeyboardTabOrderTest, EveryControlSheetIsWalkedOnceInReadingOrder)
{
    PvFonts::loadBundled();
    int stops = 0;
    for (const QString &name : PvPngGallery::pageNames())
        if (PvGallerySheet *sheet = PvPngGallery::makeSheet(name))
            stops += walk(name, sheet);
    EXPECT_GT(stops, 20);
}

TEST_F(KeyboardTabOrderTest, EveryDataViewSheetIsWalkedOnceInReadingOrder)
{
    PvFonts::loadBundled();
    int stops = 0;
    for (const auto &page : pvViewsGalleryPages())
        if (page.sheet)
            stops += walk(page.name, page.sheet());
    EXPECT_GT(stops, 20);
}

// Overlay pages: the keyboard stays inside the open overlay, visits each of
// its controls once and comes back to where it started.
TEST_F(KeyboardTabOrderTest, EveryOverlayPageKeepsTabInsideAndVisitsEachControlOnce)
{
    PvFonts::loadBundled();
    int stopsSeen = 0;
    for (const QString &name : PvPngGallery::pageNames()) {
        const auto [open, size] = PvPngGallery::windowPage(name);
        if (!open)
            continue;
        SCOPED_TRACE(name.toStdString());
        QWidget window;
        window.resize(size);
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window, 2000);
        settle();
        open(&window);
        settle();
        PvOverlayEntry *top = PvOverlayHost::of(&window)->top();
        if (top) {
            QSet<QWidget *> stops;
            for (QWidget *w : top->findChildren<QWidget *>())
                if (tabStop(w, top))
                    stops.insert(w);
            QWidget *start = QApplication::focusWidget();
            if (!stops.isEmpty()) {
                EXPECT_TRUE(start && (start == top || top->isAncestorOf(start))) << "the overlay did not take the keyboard";
                if (start && !stops.contains(start)) {
                    // The overlay itself holds the keyboard: Tab enters its controls.
                    QTest::keyClick(start, Qt::Key_Tab);
                    settle();
                    start = QApplication::focusWidget();
                    EXPECT_TRUE(start && stops.contains(start)) << "Tab did not reach the overlay's first control";
                }
                if (start && stops.contains(start)) {
                    QList<QWidget *> visited{start};
                    for (int i = 0; i <= stops.size() + 2; ++i) {
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                        settle();
                        QWidget *now = QApplication::focusWidget();
                        EXPECT_TRUE(now && top->isAncestorOf(now)) << "Tab left the overlay";
                        if (!now || now == start)
                            break;
                        visited << now;
                    }
                    EXPECT_EQ(QApplication::focusWidget(), start) << "Tab never came back to the first control";
                    const QSet<QWidget *> seen(visited.begin(), visited.end());
                    EXPECT_EQ(seen.size(), visited.size()) << "a control was visited twice";
                    EXPECT_EQ(seen, stops) << "visited " << seen.size() << " of " << stops.size();
                    stopsSeen += int(visited.size());
                }
            }
        }
        while (PvOverlayEntry *entry = PvOverlayHost::of(&window)->top())
            entry->pop();
        PvToast::discardAll();
        settle();
    }
    EXPECT_GT(stopsSeen, 3);
}

} // namespace
} // namespace pv
