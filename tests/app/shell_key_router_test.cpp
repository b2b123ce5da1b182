#include "app/shell/shell_key_router.h"
#include "features/common/search/universal_search_panel.h"
#include "shell_controller_fixture.h"
#include "ui/components/overlay_host.h"
#include "ui/navigation/overlay_counters.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace pv {
namespace {

// The shell's shortcuts reach the router from any focused widget of the
// window; the phone layout and an open overlay keep them away, except the
// search's own close.
using ShellKeyRouterTest = test::ShellControllerFixture;

TEST_F(ShellKeyRouterTest, ShortcutsByLayoutOverlayAndState)
{
    start();
    struct Row
    {
        const char *name;
        bool phone;
        bool overlay;
        bool searchOpen;
        bool assistantOpen;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool assistantAfter;
        int opens;
        int closes;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Row rows[] = {
        {"ctrl-k opens the assistant", false, false, false, false, Qt::Key_K, ctrl, true, 0, 0},
        {"ctrl-k closes it", false, false, false, true, Qt::Key_K, ctrl, false, 0, 0},
        {"escape closes it", false, false, false, true, Qt::Key_Escape, Qt::NoModifier, false, 0, 0},
        {"escape without assistant goes on", false, false, false, false, Qt::Key_Escape, Qt::NoModifier, false, 0, 0},
        {"ctrl-k under a modal", false, true, false, false, Qt::Key_K, ctrl, false, 0, 0},
        {"ctrl-j under a modal", false, true, false, false, Qt::Key_J, ctrl, false, 0, 0},
        {"escape under a modal", false, true, false, true, Qt::Key_Escape, Qt::NoModifier, true, 0, 0},
        {"ctrl-shift-f opens the search", false, false, false, false, Qt::Key_F, ctrlShift, false, 1, 0},
        {"ctrl-shift-f under a modal", false, true, false, false, Qt::Key_F, ctrlShift, false, 0, 0},
        {"ctrl-shift-f closes the search", false, true, true, false, Qt::Key_F, ctrlShift, false, 0, 1},
        {"phone layout", true, false, false, false, Qt::Key_K, ctrl, false, 0, 0},
        {"phone layout search", true, false, false, false, Qt::Key_F, ctrlShift, false, 0, 0},
        {"plain k is typing", false, false, false, false, Qt::Key_K, Qt::NoModifier, false, 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ShellController &controller = *shell;
        controller.closeIntelligence();
        QWidget window;
        auto *field = new QLineEdit(&window);
        (new QVBoxLayout(&window))->addWidget(field);
        window.resize(600, 400);
        window.show();
        field->setFocus();
        PvOverlayCounters::instance().observe(PvOverlayHost::of(&window));
        int opens = 0;
        int closes = 0;
        bool phone = row.phone;
        new ShellKeyRouter(controller, &window, {[&] { return phone; }, [&] { ++opens; }, [&] { ++closes; }});
        UniversalSearchOpen::instance().set(row.searchOpen);
        if (row.assistantOpen)
            controller.openIntelligence();
        QPointer<PvOverlayEntry> modal;
        if (row.overlay) {
            modal = new PvOverlayEntry(&window);
            PvOverlayHost::of(&window)->push(modal);
            test::processEvents();
            ASSERT_GT(PvOverlayCounters::instance().overlayDepth(), 0);
        }
        field->clear();
        QTest::keyClick(row.overlay ? QApplication::focusWidget() : field, row.key, row.mods);
        EXPECT_EQ(controller.assistantOpen(), row.assistantAfter);
        EXPECT_EQ(opens, row.opens);
        EXPECT_EQ(closes, row.closes);
        if (!row.overlay && row.key == Qt::Key_K && row.mods == Qt::NoModifier) {
            EXPECT_EQ(field->text(), QStringLiteral("k"));
        }
        UniversalSearchOpen::instance().set(false);
        if (modal)
            modal->pop();
        test::processEvents();
    }
}

} // namespace
} // namespace pv
