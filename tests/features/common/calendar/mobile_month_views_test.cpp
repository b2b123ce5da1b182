#include "core/i18n/pv_i18n.h"
#include "features/common/agenda/agenda_day_map.h"
#include "features/common/calendar/mobile_month_views.h"
#include "support/brussels_time.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "ui/components/button.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace pv;

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

AgendaEvent event(const QString &title, const QDateTime &start, const QDateTime &end, bool allDay = false,
                  std::optional<QString> color = std::nullopt)
{
    AgendaEvent e;
    e.title = title;
    e.allDay = allDay;
    e.color = std::move(color);
    if (allDay) {
        // All-day dates travel as UTC calendar dates.
        e.startAt = QDateTime(start.date(), QTime(0, 0), Qt::UTC);
        e.endAt = QDateTime(end.date(), QTime(0, 0), Qt::UTC);
    } else {
        e.startAt = start.toUTC();
        e.endAt = end.toUTC();
    }
    return e;
}

QStringList titles(const QList<AgendaEvent> &events)
{
    QStringList out;
    for (const AgendaEvent &e : events)
        out << e.title;
    return out;
}

class MobileMonthViews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _i18n.setPreferenceStore(&_prefs);
        test::runTask(_i18n.setLanguage(QStringLiteral("fr")));
    }
    void TearDown() override { _i18n.setPreferenceStore(nullptr); }

    test::BrusselsTime _zone;
    QTemporaryDir _dir;
    QSettings _prefs{_dir.filePath("prefs.ini"), QSettings::IniFormat};
    PvI18n &_i18n = PvI18n::instance();
};

TEST_F(MobileMonthViews, EventsGroupByEveryDayTheyCoverInAgendaOrder)
{
    const QList<AgendaEvent> events = {
        event("apple", at(2025, 3, 4, 9), at(2025, 3, 4, 10)),
        event("Zoo", at(2025, 3, 4, 9), at(2025, 3, 4, 11)),
        event("late", at(2025, 3, 3, 22), at(2025, 3, 4, 1)),   // two days: a banner
        event("holiday", at(2025, 3, 4), at(2025, 3, 5), true), // all day, one day
        event("early", at(2025, 3, 4, 7), at(2025, 3, 4, 8)),
    };
    AgendaEvent noStart;
    noStart.title = "nowhere";

    const AgendaDayMap map = agendaByDay(events + QList<AgendaEvent>{noStart});
    // Days in the order first met, not sorted.
    ASSERT_EQ(map.days.size(), 2);
    EXPECT_EQ(map.days.at(0), at(2025, 3, 4));
    EXPECT_EQ(map.days.at(1), at(2025, 3, 3));
    // Banners first (by start), then timed events by start, then titles by code: "Zoo" before "apple".
    EXPECT_EQ(titles(map.on(at(2025, 3, 4))), (QStringList{"late", "holiday", "early", "Zoo", "apple"}));
    EXPECT_EQ(titles(map.on(at(2025, 3, 3))), (QStringList{"late"}));
    EXPECT_TRUE(map.on(at(2025, 3, 9)).isEmpty());
    EXPECT_TRUE(isBannerEvent(events.at(2)));
    EXPECT_FALSE(isBannerEvent(events.at(4)));
}

TEST_F(MobileMonthViews, MonthTitleFollowsTheLanguage)
{
    EXPECT_EQ(mobileAgendaMonthTitle(at(2025, 1, 15)), "Janvier 2025");
    EXPECT_EQ(mobileAgendaMonthTitle(at(2025, 2, 15), true), "Févr. 2025");
    test::runTask(_i18n.setLanguage(QStringLiteral("nl")));
    EXPECT_EQ(mobileAgendaMonthTitle(at(2025, 3, 1)), "Maart 2025");
    EXPECT_EQ(mobileWeekdayInitials().size(), 7);
    EXPECT_EQ(mobileWeekdayInitials().front(), "M");
}

TEST_F(MobileMonthViews, MiniMonthRowsTapsAndDots)
{
    struct Case
    {
        QDateTime month;
        int rows;
        QDateTime firstDay;
    } cases[] = {
        {at(2027, 2, 10), 4, at(2027, 2, 1)},   // 28 days from a Monday
        {at(2025, 3, 20), 6, at(2025, 2, 24)},  // 31 days from a Saturday, spring clock change inside
        {at(2026, 10, 1), 5, at(2026, 9, 28)},  // autumn clock change inside
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.month.toString(Qt::ISODate).toStdString());
        MobileMiniMonth mini(c.month, c.month, {}, {});
        EXPECT_EQ(mini.rowCount(), c.rows);
        EXPECT_EQ(mini.firstDay(), c.firstDay);
    }

    QList<AgendaEvent> events;
    for (int i = 0; i < 5; ++i)
        events << event(QString::number(i), at(2025, 3, 12, 8 + i), at(2025, 3, 12, 9 + i), false, "#10b981");
    QDateTime tapped;
    int previous = 0, next = 0;
    MobileMiniMonth mini(at(2025, 3, 1), at(2025, 3, 12), events,
                         {[&](QDateTime day) { tapped = day; }, [&] { ++previous; }, [&] { ++next; }});
    mini.resize(390, mini.sizeHint().height());
    mini.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mini));
    EXPECT_EQ(mini.title(), "Mars 2025");
    EXPECT_EQ(mini.dotCount(at(2025, 3, 12)), 3);
    EXPECT_EQ(mini.dotCount(at(2025, 3, 13)), 0);

    const QRect cell = mini.cellRect(at(2025, 3, 30)); // the day the clocks go forward
    ASSERT_FALSE(cell.isEmpty());
    QTest::mouseClick(mini.childAt(cell.center()), Qt::LeftButton, {},
                      mini.childAt(cell.center())->mapFrom(&mini, cell.center()));
    EXPECT_EQ(tapped, at(2025, 3, 30));
    QTest::mouseClick(mini.previousButton(), Qt::LeftButton);
    QTest::mouseClick(mini.nextButton(), Qt::LeftButton);
    QTest::mouseClick(mini.nextButton(), Qt::LeftButton);
    EXPECT_EQ(previous, 1);
    EXPECT_EQ(next, 2);
}

TEST_F(MobileMonthViews, GridCellChipsFitTheirHeight)
{
    struct Case
    {
        qreal height;
        int events, shown, hidden;
    } cases[] = {
        {56, 5, 1, 4},  // fits two chips: one chip and "+4"
        {56, 2, 2, 0},
        {30, 2, 0, 2},  // room for none
        {101, 4, 3, 1}, // fits five, at most three shown
        {101, 3, 3, 0},
        {20, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.height << " " << c.events);
        const MonthCellChips chips = monthCellChips(c.height, c.events);
        EXPECT_EQ(chips.shown, c.shown);
        EXPECT_EQ(chips.hidden, c.hidden);
    }
}

TEST_F(MobileMonthViews, MonthGridShowsSixWeeksAcrossTheAutumnChange)
{
    test::FakeClock clock(at(2026, 10, 25, 12).toUTC());
    QList<AgendaEvent> events;
    for (int i = 0; i < 5; ++i)
        events << event(QString(), at(2026, 10, 25, 8 + i), at(2026, 10, 25, 9 + i));
    QDateTime tapped;
    MobileMonthGrid grid(at(2026, 10, 25), events, [&](QDateTime day) { tapped = day; });
    grid.resize(390, 16 + 6 * 56); // rows of 56: two chips fit
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    EXPECT_EQ(grid.firstDay(), at(2026, 9, 28));
    QSet<QDate> days;
    for (int i = 0; i < 42; ++i)
        days.insert(grid.firstDay().date().addDays(i));
    EXPECT_EQ(days.size(), 42);
    EXPECT_FALSE(grid.cellRect(at(2026, 11, 8)).isEmpty()); // the 42nd day
    EXPECT_TRUE(grid.cellRect(at(2026, 11, 9)).isEmpty());

    const MonthCellChips chips = grid.chipsOf(at(2026, 10, 25));
    EXPECT_EQ(chips.shown, 1);
    EXPECT_EQ(chips.hidden, 4);

    const QRect cell = grid.cellRect(at(2026, 10, 25));
    QWidget *target = grid.childAt(cell.center());
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&grid, cell.center()));
    EXPECT_EQ(tapped, at(2026, 10, 25));
}

TEST_F(MobileMonthViews, AllDayChipShowsItsTitleOnItsColour)
{
    int taps = 0;
    AgendaAllDayChip chip(event(QString(), at(2025, 3, 4), at(2025, 3, 5), true, "#fde68a"), false, [&] { ++taps; });
    chip.resize(chip.sizeHint());
    chip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chip));
    EXPECT_EQ(chip.shownTitle(), "(Sans titre)");
    EXPECT_EQ(chip.background(), QColor(0xfd, 0xe6, 0x8a));
    QTest::mouseClick(&chip, Qt::LeftButton);
    EXPECT_EQ(taps, 1);

    AgendaAllDayChip compact(event("Salon", at(2025, 3, 4), at(2025, 3, 6), true), true, {});
    EXPECT_EQ(compact.background(), QColor(0x3b, 0x82, 0xf6)); // no colour: the default blue
    EXPECT_LT(compact.sizeHint().height(), chip.sizeHint().height());
}

} // namespace
