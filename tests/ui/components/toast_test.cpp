#include "component_test_support.h"

#include "support/fake_clock.h"
#include "ui/components/toast.h"

#include <QPushButton>

namespace pv::test {
namespace {

using namespace std::chrono_literals;

class ToastTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        PvToast::discardAll();
        settle();
    }
    void TearDown() override
    {
        // Every toast leaves before the fake clock goes.
        PvToast::clear();
        clock.advance(1s);
        settle();
        WindowTest::TearDown();
    }
    FakeClock clock;
};

TEST_F(ToastTest, LeavesAfterItsDurationAndTheExitDelay)
{
    auto toast = PvToast::show(window.get(), QStringLiteral("Enregistré"));
    ASSERT_EQ(PvToast::list().size(), 1u);
    auto gone = capture(toast->gone());
    clock.advance(2999ms);
    EXPECT_FALSE(toast->leaving());
    clock.advance(1ms);
    EXPECT_TRUE(toast->leaving());
    EXPECT_EQ(PvToast::list().size(), 1u);
    clock.advance(319ms);
    EXPECT_EQ(PvToast::list().size(), 1u);
    clock.advance(1ms);
    EXPECT_TRUE(PvToast::list().empty());
    EXPECT_EQ(gone->completions, 1);
    settle();
    EXPECT_EQ(PvToast::layer(), nullptr);
}

TEST_F(ToastTest, AFourthToastDropsTheOldestAtOnce)
{
    std::vector<PvToastPtr> shown;
    for (int i = 0; i < 4; ++i) {
        shown.push_back(PvToast::show(window.get(), QString::number(i)));
        clock.advance(100ms);
    }
    ASSERT_EQ(PvToast::list().size(), 3u);
    EXPECT_EQ(PvToast::list().front()->message, QStringLiteral("1"));
    EXPECT_EQ(PvToast::list().back()->message, QStringLiteral("3"));
    EXPECT_FALSE(shown[0]->leaving()); // dropped without exit motion
    auto cards = PvToast::layer()->findChildren<QWidget *>(QStringLiteral("pvToastCard"));
    EXPECT_EQ(cards.size(), 3);
    // Oldest on top, newest at the bottom.
    std::sort(cards.begin(), cards.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
    EXPECT_LT(cards.front()->y(), cards.back()->y());
}

TEST_F(ToastTest, DismissIsIdempotentAndClickRunsOnTapThenLeaves)
{
    int taps = 0;
    auto toast = PvToast::show(window.get(), QStringLiteral("Info"), {.onTap = [&] { ++taps; }});
    PvToast::dismiss(toast);
    clock.advance(200ms);
    PvToast::dismiss(toast); // no second exit: removal still 320 ms after the first
    clock.advance(120ms);
    EXPECT_TRUE(PvToast::list().empty());
    PvToast::dismiss(toast); // no longer listed: nothing happens
    EXPECT_TRUE(PvToast::list().empty());

    auto tapped = PvToast::show(window.get(), QStringLiteral("Cliquez"), {.onTap = [&] { ++taps; }});
    auto *card = PvToast::layer()->findChild<QWidget *>(QStringLiteral("pvToastCard"));
    click(card, QPoint(30, 10));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(tapped->leaving());
}

TEST_F(ToastTest, ActionButtonNeedsLabelAndCallback)
{
    int actions = 0;
    PvToast::show(window.get(), QStringLiteral("a"), {.actionLabel = QStringLiteral("Annuler")});
    PvToast::show(window.get(), QStringLiteral("b"), {.onAction = [&] { ++actions; }});
    auto undo = PvToast::show(window.get(), QStringLiteral("c"),
                              {.actionLabel = QStringLiteral("Annuler"), .onAction = [&] { ++actions; }});
    auto buttons = PvToast::layer()->findChildren<QPushButton *>(QStringLiteral("toast-action"));
    ASSERT_EQ(buttons.size(), 1);
    click(buttons.front());
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(undo->leaving());
}

TEST_F(ToastTest, NoContextShowsNothingAndPlacementFollowsWidth)
{
    EXPECT_EQ(PvToast::show(nullptr, QStringLiteral("x")), nullptr);
    EXPECT_TRUE(PvToast::list().empty());

    PvToast::show(window.get(), QStringLiteral("large"));
    QWidget *layer = PvToast::layer();
    EXPECT_EQ(layer->width(), 320);
    EXPECT_EQ(layer->geometry().right() + 1, window->width() - 20);
    resize(600, 800);
    EXPECT_EQ(layer->width(), 420 < 600 - 32 ? 420 : 600 - 32);
    EXPECT_EQ(layer->x(), (600 - layer->width()) / 2);
}

} // namespace
} // namespace pv::test
