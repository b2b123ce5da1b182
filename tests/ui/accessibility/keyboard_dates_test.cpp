#include "ui/components/component_test_support.h"

#include "core/i18n/pv_i18n.h"
#include "ui/accessibility/pv_accessible.h"
#include "ui/views/calendar/range_calendar.h"
#include "ui/views/date_range/date_range.h"

#include <QAccessible>

namespace pv {
namespace {

class KeyboardDatesTest : public test::WindowTest
{
protected:
    void SetUp() override
    {
        test::WindowTest::SetUp();
        pvEnsureAccessibility();
    }
    void press(QWidget *w, Qt::Key k)
    {
        QTest::keyClick(w, k);
        settle();
    }
};

// A calendar is a tab stop whose day moves with the keys; the owner is asked
// for the month of a day past the shown one, and days after the last
// selectable one are never chosen.
TEST_F(KeyboardDatesTest, TheCalendarsDayMovesWithTheKeysAndIsChosenWithEnter)
{
    PvCalendarInput in;
    in.month = QDate(2025, 3, 1);
    in.today = QDate(2025, 3, 12);
    in.maxDate = QDate(2025, 4, 22);
    auto *calendar = new PvRangeCalendar(in, window.get());
    QList<QDate> tapped;
    QList<QDate> hovered;
    calendar->onTap = [&](QDate d) { tapped << d; };
    calendar->onHover = [&](std::optional<QDate> d) { hovered << d.value_or(QDate()); };
    calendar->onMonth = [calendar](QDate d) {
        PvCalendarInput next = calendar->input();
        next.month = QDate(d.year(), d.month(), 1);
        calendar->setInput(next);
    };
    calendar->setGeometry(20, 20, 360, 320);
    calendar->show();
    settle();
    calendar->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_TRUE(calendar->hasFocus());
    EXPECT_EQ(calendar->keyDay(), QDate(2025, 3, 12)) << "starts on today";

    struct Step
    {
        const char *what;
        Qt::Key key;
        QDate day;
        QDate month;
    };
    const std::vector<Step> steps = {
        {"Right", Qt::Key_Right, QDate(2025, 3, 13), QDate(2025, 3, 1)},
        {"Down", Qt::Key_Down, QDate(2025, 3, 20), QDate(2025, 3, 1)},
        {"End: Sunday", Qt::Key_End, QDate(2025, 3, 23), QDate(2025, 3, 1)},
        {"PageDown: next month", Qt::Key_PageDown, QDate(2025, 4, 23), QDate(2025, 4, 1)},
        {"Home: Monday", Qt::Key_Home, QDate(2025, 4, 21), QDate(2025, 4, 1)},
        {"Up across the month's start", Qt::Key_Up, QDate(2025, 4, 14), QDate(2025, 4, 1)},
        {"PageUp", Qt::Key_PageUp, QDate(2025, 3, 14), QDate(2025, 3, 1)},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        press(calendar, step.key);
        EXPECT_EQ(calendar->keyDay(), step.day);
        EXPECT_EQ(calendar->input().month, step.month);
    }
    // The range preview follows the keyboard as it follows the pointer.
    EXPECT_EQ(hovered.last(), QDate(2025, 3, 14));
    press(calendar, Qt::Key_Return);
    EXPECT_EQ(tapped, QList<QDate>{QDate(2025, 3, 14)});

    // Past the last selectable day: the key moves, the choice is refused.
    press(calendar, Qt::Key_PageDown);
    press(calendar, Qt::Key_Down);
    ASSERT_EQ(calendar->keyDay(), QDate(2025, 4, 21));
    press(calendar, Qt::Key_Right);
    press(calendar, Qt::Key_Right);
    EXPECT_EQ(calendar->keyDay(), QDate(2025, 4, 23));
    press(calendar, Qt::Key_Space);
    EXPECT_EQ(tapped.size(), 1);

    // A screen reader meets the month as a list of 42 named days.
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(calendar);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::List);
    EXPECT_EQ(a->childCount(), 42);
    ASSERT_NE(a->child(1), nullptr);
    EXPECT_EQ(a->child(1)->role(), QAccessible::Button);
    EXPECT_TRUE(a->child(1)->text(QAccessible::Name).contains(QStringLiteral("2025")));
}

// The period button is a tab stop that opens its picker from the keyboard
// and tells its period as its value.
TEST_F(KeyboardDatesTest, ThePeriodButtonOpensItsPickerWithSpaceAndSaysItsPeriod)
{
    auto *button = new PvDateRangeButton(PvDateRange{QDate(2025, 1, 5), QDate(2025, 6, 30)},
                                         [](PvOptionalRange, PvDatePreset) {}, {}, window.get());
    button->move(20, 20);
    button->show();
    settle();
    EXPECT_EQ(button->focusPolicy(), Qt::StrongFocus);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name), pv::tr(QStringLiteral("Période")));
    EXPECT_EQ(a->text(QAccessible::Value), button->periodText());
    button->setFocus(Qt::TabFocusReason);
    settle();
    press(button, Qt::Key_Space);
    EXPECT_TRUE(button->isOpen());
    EXPECT_NE(top(), nullptr);
}

} // namespace
} // namespace pv
