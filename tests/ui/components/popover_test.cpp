#include "component_test_support.h"

#include "support/fake_clock.h"
#include "ui/components/hover.h"
#include "ui/components/popover.h"

#include <QLabel>
#include <QPointingDevice>
#include <QPushButton>

namespace pv::test {
namespace {

TEST(PopoverGeometry, PlacementAndLimits)
{
    PvPopoverOptions options;
    options.width = 300;
    // 100 from the bottom of a 900-high overlay: room below 92, so above.
    EXPECT_TRUE(pvPopoverGeometry(QRectF(10, 780, 100, 20), {1000, 900}, 300, options).above);
    // 300 of room below opens below even with more room above.
    EXPECT_FALSE(pvPopoverGeometry(QRectF(10, 572, 100, 20), {1000, 900}, 300, options).above);

    options.maxHeight = 600;
    options.placement = PvPopoverPlacement::below;
    EXPECT_EQ(pvPopoverGeometry(QRectF(10, 672, 100, 20), {1000, 900}, 300, options).maxHeight, 194);
    EXPECT_EQ(pvPopoverGeometry(QRectF(10, 822, 100, 20), {1000, 900}, 300, options).maxHeight, 80);

    EXPECT_EQ(pvPopoverGeometry(QRectF(750, 100, 40, 20), {800, 900}, 300, options).left, 492);
    options.alignRight = true;
    EXPECT_EQ(pvPopoverGeometry(QRectF(400, 100, 100, 20), {800, 900}, 300, options).left, 200);

    PvPopoverOptions match;
    match.matchAnchorWidth = true;
    match.minWidth = 200;
    EXPECT_EQ(pvPopoverWidth(120, 800, match), 200);
    EXPECT_EQ(pvPopoverWidth(120, 150, match), 134);
    EXPECT_EQ(pvPopoverPlacementName(PvPopoverPlacement::automatic), QStringLiteral("PvPopoverPlacement.auto"));
}

TEST(ContextMenuGeometry, EstimateAndPlacement)
{
    PvMenuEntries entries{PvMenuItem{.label = QStringLiteral("A")}, PvMenuItem{.label = QStringLiteral("B")},
                          PvMenuItem{.label = QStringLiteral("C"), .hint = QStringLiteral("Ctrl+C")}, PvMenuDivider{},
                          PvMenuSection{QStringLiteral("Plus")}};
    EXPECT_EQ(pvContextMenuEstimate(entries), 165);
    // 100 from the right edge with a 240-wide menu: to the left of the pointer.
    const QRectF r = pvContextMenuRect(QPointF(900, 100), QSizeF(1000, 800), 240, 165);
    EXPECT_EQ(r.right(), 900);
    const QRectF low = pvContextMenuRect(QPointF(100, 750), QSizeF(1000, 800), 240, 165);
    EXPECT_EQ(low.bottom(), 750);
}

class PopoverTest : public WindowTest
{
};

TEST_F(PopoverTest, OpensAboveAnAnchorNearTheBottomAndClosesOnOutsideClick)
{
    auto *anchor = new QPushButton(QStringLiteral("ancre"), window.get());
    anchor->setGeometry(100, 900 - 100 - 30, 120, 30);
    anchor->show();
    auto *content = new QLabel(QStringLiteral("contenu"));
    content->setFixedHeight(150);
    auto result = capture(showPvPopover(anchor, [content] { return content; }, {.width = 200}));
    ASSERT_NE(top(), nullptr);
    const QRect box = top()->content()->geometry();
    EXPECT_EQ(box.bottom() + 1, anchor->y() - 6);
    EXPECT_EQ(box.left(), 100);
    EXPECT_EQ(box.width(), 200);

    click(top(), QPoint(900, 20));
    EXPECT_EQ(result->completions, 1);
    EXPECT_FALSE(result->value->has_value());
}

TEST_F(PopoverTest, DropdownClosedByEscapeRunsNoCallback)
{
    auto *anchor = new QPushButton(QStringLiteral("…"), window.get());
    anchor->setGeometry(50, 50, 40, 30);
    anchor->show();
    int ran = 0;
    PvMenuEntries entries{PvMenuItem{.label = QStringLiteral("Modifier"), .onTap = [&] { ++ran; }},
                          PvMenuItem{.label = QStringLiteral("Supprimer"), .onTap = [&] { ++ran; }, .danger = true}};
    auto done = capture<bool>([](QCoro::Task<void> t) -> QCoro::Task<bool> {
        co_await std::move(t);
        co_return true;
    }(PvDropdownMenu::show(anchor, entries)));
    ASSERT_NE(top(), nullptr);
    key(Qt::Key_Escape);
    EXPECT_EQ(done->completions, 1);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(top(), nullptr);
}

TEST_F(PopoverTest, MenuItemTapsFollowCloseOnTapAndEnabled)
{
    auto *anchor = new QPushButton(QStringLiteral("…"), window.get());
    anchor->setGeometry(50, 50, 40, 30);
    anchor->show();
    std::vector<QString> log;
    PvMenuEntries entries{
        PvMenuItem{.label = QStringLiteral("Basculer"), .onTap = [&] { log.push_back("toggle"); }, .closeOnTap = false},
        PvMenuItem{.label = QStringLiteral("Inactif"), .onTap = [&] { log.push_back("disabled"); }, .enabled = false},
        PvMenuItem{.label = QStringLiteral("Ouvrir"), .onTap = [&] {
             // The menu is already closed when the callback runs.
             log.push_back(top() ? "open-while-shown" : "open");
         }}};
    (void)PvDropdownMenu::show(anchor, entries);
    auto rows = top()->findChildren<PvMenuRow *>();
    ASSERT_EQ(rows.size(), 3);
    click(rows[0]);
    ASSERT_NE(top(), nullptr);
    click(rows[1]);
    ASSERT_NE(top(), nullptr);
    click(rows[2]);
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(log, (std::vector<QString>{"toggle", "open"}));
}

TEST_F(PopoverTest, DisabledDropdownNeverOpensAndEmptyContextMenuCompletesAtOnce)
{
    auto *dropdown = new PvDropdownMenu(
        [](PvDropdownMenu *, std::function<void()> open) {
            auto *b = new QPushButton(QStringLiteral("…"));
            QObject::connect(b, &QPushButton::clicked, b, [open] { open(); });
            return b;
        },
        [] { return PvMenuEntries{PvMenuItem{.label = QStringLiteral("A")}}; }, {}, false, window.get());
    dropdown->show();
    dropdown->open();
    settle();
    EXPECT_EQ(top(), nullptr);

    auto done = capture<bool>([](QCoro::Task<void> t) -> QCoro::Task<bool> {
        co_await std::move(t);
        co_return true;
    }(showPvContextMenu(window.get(), window->mapToGlobal(QPoint(10, 10)), {})));
    EXPECT_EQ(done->completions, 1);
    EXPECT_EQ(top(), nullptr);
}

TEST_F(PopoverTest, OpeningAnOverlayReleasesHoverLooks)
{
    auto *target = new QWidget(window.get());
    target->setGeometry(0, 0, 50, 50);
    target->show();
    auto *hover = new PvHover(target);
    int reports = 0;
    hover->setOnHoverChanged([&](bool) { ++reports; });
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(hover->hovered());
    ASSERT_EQ(reports, 1);
    auto result = capture(showPvPopover(target, [] { return new QLabel(QStringLiteral("x")); }, {.width = 100}));
    EXPECT_FALSE(hover->hovered());
    EXPECT_EQ(reports, 2);
    PvHover::releaseAll(); // nothing left to release: no report
    EXPECT_EQ(reports, 2);
    key(Qt::Key_Escape);
}

TEST_F(PopoverTest, LongPressReplacesTheTap)
{
    FakeClock clock;
    {
        QWidget target(window.get());
        target.setGeometry(0, 0, 50, 50);
        target.show();
        PvHover hover(&target);
        int taps = 0, longPresses = 0;
        hover.setOnTap([&] { ++taps; });
        hover.setOnLongPress([&] { ++longPresses; });
        QTest::mousePress(&target, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_TRUE(hover.pressed());
        clock.advance(std::chrono::milliseconds(PvHover::kLongPressMs));
        QTest::mouseRelease(&target, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(longPresses, 1);
        EXPECT_EQ(taps, 0);
        QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(taps, 1);
        EXPECT_EQ(longPresses, 1);
    }
}

// A widget that counts the presses it receives itself.
class PressCounter : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

// A held touch opens the region's menu at the touch point; a moving finger,
// an early lift or a mouse never does, and the child gets every press.
TEST_F(PopoverTest, TouchLongPressOnARegionOpensItsMenu)
{
    FakeClock clock;
    using namespace std::chrono_literals;
    auto *child = new PressCounter;
    child->setMinimumSize(200, 80);
    int built = 0;
    auto *region = new PvContextMenuRegion(child, [&built] {
        ++built;
        PvMenuItem item;
        item.label = QStringLiteral("Copier");
        item.onTap = [] {};
        return PvMenuEntries{item};
    }, 240, window.get());
    region->setGeometry(40, 40, 200, 80);
    region->show();
    settle();

    QPointingDevice finger(QStringLiteral("finger"), 1001, QInputDevice::DeviceType::TouchScreen,
                           QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 1, 0);
    const auto send = [&](QEvent::Type type, QPoint at, const QPointingDevice *device) {
        QMouseEvent e(type, QPointF(at), QPointF(child->mapTo(window.get(), at)), QPointF(child->mapToGlobal(at)),
                      Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier, device);
        QApplication::sendEvent(child, &e);
    };

    // Lifted early: no menu.
    send(QEvent::MouseButtonPress, QPoint(20, 20), &finger);
    clock.advance(300ms);
    send(QEvent::MouseButtonRelease, QPoint(20, 20), &finger);
    clock.advance(400ms);
    EXPECT_EQ(top(), nullptr);
    // Moved away: a scroll, no menu.
    send(QEvent::MouseButtonPress, QPoint(20, 20), &finger);
    send(QEvent::MouseMove, QPoint(60, 20), &finger);
    clock.advance(600ms);
    EXPECT_EQ(top(), nullptr);
    send(QEvent::MouseButtonRelease, QPoint(60, 20), &finger);
    // A mouse held down: nothing (the right click opens it instead).
    send(QEvent::MouseButtonPress, QPoint(20, 20), QPointingDevice::primaryPointingDevice());
    clock.advance(600ms);
    send(QEvent::MouseButtonRelease, QPoint(20, 20), QPointingDevice::primaryPointingDevice());
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(built, 0);

    // Held: the menu opens once, after the hold time, near the finger.
    send(QEvent::MouseButtonPress, QPoint(30, 25), &finger);
    clock.advance(499ms);
    EXPECT_EQ(top(), nullptr);
    clock.advance(2ms);
    settle();
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(built, 1);
    const QPoint touch = child->mapTo(window.get(), QPoint(30, 25));
    EXPECT_LE((top()->content()->geometry().topLeft() - touch).manhattanLength(), 2);
    EXPECT_EQ(child->presses, 4); // the child saw every press
    top()->pop();
    settle();
}

} // namespace
} // namespace pv::test
