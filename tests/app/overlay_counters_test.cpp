#include "support/fake_clock.h"
#include "support/run_task.h"
#include "ui/components/overlay_host.h"
#include "ui/navigation/overlay_counters.h"

#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

namespace pv {
namespace {

TEST(ShellControllerOverlays, CountedUntilGoneOrExitPlusGrace)
{
    test::FakeClock clock;
    Clock::setInstance(&clock);
    QWidget window;
    window.resize(800, 600);
    window.show();
    PvOverlayHost *host = PvOverlayHost::of(&window);
    PvOverlayCounters &counters = PvOverlayCounters::instance();
    counters.observe(host);
    QSignalSpy published(&counters, &PvOverlayCounters::changed);

    // Three overlays pushed within one frame publish once.
    auto *dialog = new PvOverlayEntry(&window);
    dialog->setExit(300);
    auto *page = new PvOverlayEntry(&window);
    page->setProperty("pvFullscreen", true);
    auto *menu = new PvOverlayEntry(&window);
    menu->setProperty("pvFullscreen", true);
    menu->setObjectName(QStringLiteral("pv-bar-menu"));
    host->push(dialog);
    host->push(page);
    host->push(menu);
    EXPECT_EQ(counters.overlayDepth(), 0) << "nothing is published during the frame";
    test::processEvents();
    EXPECT_EQ(published.count(), 1);
    EXPECT_EQ(counters.overlayDepth(), 3);
    EXPECT_EQ(counters.fullscreenDepth(), 1) << "the plus menu covers but is not a page";

    menu->pop();
    page->pop();
    test::processEvents();
    EXPECT_EQ(counters.overlayDepth(), 1) << "entries without an exit leave at once";

    // A dialog whose exit never reports its end (still on screen): counted
    // for its 300 ms exit plus 400 ms.
    dialog->pop();
    dialog->show();
    test::processEvents();
    struct Step
    {
        int advanceMs;
        int depth;
    };
    const Step steps[] = {{699, 1}, {1, 0}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.advanceMs);
        clock.advance(std::chrono::milliseconds(step.advanceMs));
        test::processEvents();
        EXPECT_EQ(counters.overlayDepth(), step.depth);
    }
}

} // namespace
} // namespace pv
