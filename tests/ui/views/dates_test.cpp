#include "ui/components/component_test_support.h"

#include "core/i18n/pv_i18n.h"
#include "support/fake_clock.h"
#include "ui/views/calendar/range_calendar.h"
#include "ui/views/date_range/date_range.h"

#include <QSet>
#include <QTimeZone>
#include <ctime>

namespace pv::test {
namespace {

// Runs a test body in a given time zone, restoring the process's afterwards.
class ZoneScope
{
public:
    explicit ZoneScope(const char *zone) : _old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneScope()
    {
        if (_old.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", _old);
        tzset();
    }

private:
    QByteArray _old;
};

TEST(RangeCalendar, OctoberGridAcrossTheClockChangeHas42DistinctConsecutiveDays)
{
    ZoneScope brussels("Europe/Brussels");
    // Summer time ends on Sunday 26 October 2025 in Belgium.
    const QDate october(2025, 10, 26);
    ASSERT_NE(QDateTime(october, QTime(0, 0)).offsetFromUtc(), QDateTime(october.addDays(1), QTime(0, 0)).offsetFromUtc());
    const QList<QDate> grid = pvMonthGrid(october);
    ASSERT_EQ(grid.size(), 42);
    EXPECT_EQ(grid.first(), QDate(2025, 9, 29)); // the Monday before the 1st
    QSet<QDate> seen;
    for (int i = 0; i < grid.size(); ++i) {
        seen.insert(grid.at(i));
        if (i > 0) {
            EXPECT_EQ(grid.at(i - 1).daysTo(grid.at(i)), 1) << i;
        }
    }
    EXPECT_EQ(seen.size(), 42);
    EXPECT_TRUE(seen.contains(QDate(2025, 10, 26)));
    EXPECT_TRUE(seen.contains(QDate(2025, 10, 27)));
}

TEST(RangeCalendar, GridStartsOnTheMondayOnOrBeforeTheFirst)
{
    EXPECT_EQ(pvMonthGrid(QDate(2025, 9, 15)).first(), QDate(2025, 9, 1));  // a Monday 1st
    EXPECT_EQ(pvMonthGrid(QDate(2025, 6, 3)).first(), QDate(2025, 5, 26)); // a Sunday 1st: six days earlier
}

TEST(RangeCalendar, CellsShowEndsBandPreviewTodayAndLimits)
{
    PvCalendarInput in;
    in.month = QDate(2025, 3, 1);
    in.today = QDate(2025, 3, 12);
    in.start = QDate(2025, 3, 10);
    in.hover = QDate(2025, 3, 5); // preview towards an earlier day
    in.maxDate = QDate(2025, 3, 20);
    const auto cells = pvCalendarCells(in);
    const auto at = [&](const QDate &d) {
        for (const auto &c : cells)
            if (c.day == d)
                return c;
        ADD_FAILURE() << d.toString().toStdString();
        return PvCalendarCell{};
    };
    EXPECT_TRUE(at(QDate(2025, 3, 5)).isStart);
    EXPECT_TRUE(at(QDate(2025, 3, 10)).isEnd);
    EXPECT_TRUE(at(QDate(2025, 3, 7)).inRange);
    EXPECT_FALSE(at(QDate(2025, 3, 12)).inRange);
    EXPECT_TRUE(at(QDate(2025, 3, 12)).isToday);
    EXPECT_FALSE(at(QDate(2025, 3, 20)).disabled);
    EXPECT_TRUE(at(QDate(2025, 3, 21)).disabled);
    EXPECT_TRUE(at(QDate(2025, 2, 24)).outside);

    in.hover.reset();
    in.end = QDate(2025, 3, 10);
    EXPECT_TRUE(pvCalendarCells(in).at(14).single()); // 10 March, a one-day range
}

TEST(DateRange, LabelsFollowTheInterfaceLanguage)
{
    EXPECT_EQ(pvMonthName(3, QStringLiteral("fr")), QStringLiteral("Mars"));
    EXPECT_EQ(pvMonthName(3, QStringLiteral("es")), QStringLiteral("March"));
    EXPECT_EQ(pvWeekdayNames(QStringLiteral("nl")).first(), QStringLiteral("Ma"));
    EXPECT_EQ(pvFormatDate(QDate(2025, 3, 5)), QStringLiteral("05/03/2025"));
    ASSERT_EQ(PvI18n::instance().language(), QStringLiteral("fr"));
    EXPECT_EQ(pvFormatRange(PvDateRange{QDate(2025, 1, 5), QDate(2025, 6, 30)}), QStringLiteral("05 Jan → 30 Juin 2025"));
    EXPECT_EQ(pvFormatRange(std::nullopt), QStringLiteral("Toutes les dates"));
    EXPECT_EQ(pvMonthLabel(QDate(2025, 3, 9)), QStringLiteral("Mars 2025"));
    EXPECT_EQ(pvDatePresetName(PvDatePreset::last7), QStringLiteral("PvDatePreset.last7"));
}

TEST(DateRange, PresetRangesCountCalendarDays)
{
    const QDate april10(2025, 4, 10);
    EXPECT_EQ(PvDatePresetLabel::range(PvDatePreset::last30, april10), (PvDateRange{QDate(2025, 3, 12), april10}));
    EXPECT_EQ(PvDatePresetLabel::range(PvDatePreset::last7, april10), (PvDateRange{QDate(2025, 4, 4), april10}));
    EXPECT_EQ(PvDatePresetLabel::range(PvDatePreset::lastMonth, QDate(2025, 1, 14)),
              (PvDateRange{QDate(2024, 12, 1), QDate(2024, 12, 31)}));
    EXPECT_EQ(PvDatePresetLabel::range(PvDatePreset::thisQuarter, QDate(2025, 8, 20)),
              (PvDateRange{QDate(2025, 7, 1), QDate(2025, 8, 20)}));
    EXPECT_FALSE(PvDatePresetLabel::range(PvDatePreset::all, april10));
    // Across the spring clock change the last seven days are still seven calendar days.
    ZoneScope brussels("Europe/Brussels");
    EXPECT_EQ(PvDatePresetLabel::range(PvDatePreset::last7, QDate(2025, 4, 2))->start, QDate(2025, 3, 27));
}

TEST(DateRange, DetectionPrefersTheFirstOfferedPreset)
{
    const QDate first(2025, 4, 1); // first day of a quarter and of a month
    const QList<PvDatePreset> offered{PvDatePreset::today, PvDatePreset::thisMonth, PvDatePreset::thisQuarter,
                                      PvDatePreset::all};
    EXPECT_EQ(pvDetectPreset(first, first, offered, first), PvDatePreset::today);
    EXPECT_EQ(pvDetectPreset(std::nullopt, std::nullopt, offered, first), PvDatePreset::all);
    EXPECT_EQ(pvDetectPreset(first, QDate(2025, 4, 3), offered, first), std::nullopt);
    EXPECT_EQ(pvDetectPreset(std::nullopt, std::nullopt, {PvDatePreset::today}, first), std::nullopt);
}

class DatePickerTest : public WindowTest
{
protected:
    FakeClock clock{QDateTime(QDate(2025, 4, 10), QTime(10, 0), QTimeZone::systemTimeZone())};
};

TEST_F(DatePickerTest, TwoTapsMakeARangeAndApplyReportsItsPreset)
{
    std::optional<PvDateRangeResult> applied;
    PvDateRangePickerOptions o;
    o.presets = pvDefaultPresets();
    o.onApply = [&](const PvDateRangeResult &r) { applied = r; };
    PvDateRangePicker picker(o, window.get());
    EXPECT_EQ(picker.preset(), PvDatePreset::all); // no range: all, when offered
    EXPECT_EQ(picker.month(), QDate(2025, 4, 1));

    picker.tapDay(QDate(2025, 4, 8));
    picker.tapDay(QDate(2025, 4, 3)); // earlier: moves the open start
    EXPECT_EQ(picker.start(), QDate(2025, 4, 3));
    EXPECT_FALSE(picker.end());
    picker.tapDay(QDate(2025, 4, 10));
    EXPECT_EQ(picker.end(), QDate(2025, 4, 10));
    EXPECT_FALSE(picker.preset());
    picker.apply();
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->range, (PvDateRange{QDate(2025, 4, 3), QDate(2025, 4, 10)}));
    EXPECT_EQ(applied->preset, PvDatePreset::custom);

    // A single tap is a one-day range, custom even on today; tapping it again closes it on today.
    picker.tapDay(QDate(2025, 4, 10));
    EXPECT_EQ(picker.result().range, (PvDateRange{QDate(2025, 4, 10), QDate(2025, 4, 10)}));
    EXPECT_EQ(picker.result().preset, PvDatePreset::custom);
    picker.tapDay(QDate(2025, 4, 10));
    EXPECT_EQ(picker.preset(), PvDatePreset::today);

    // A hand-made month-to-date range selects the month card.
    picker.tapDay(QDate(2025, 4, 1));
    picker.tapDay(QDate(2025, 4, 10));
    EXPECT_EQ(picker.preset(), PvDatePreset::thisMonth);

    picker.pickPreset(PvDatePreset::custom);
    EXPECT_EQ(picker.result().range, std::nullopt);
    EXPECT_EQ(picker.result().preset, PvDatePreset::custom);
    picker.pickPreset(PvDatePreset::lastMonth);
    EXPECT_EQ(picker.month(), QDate(2025, 3, 1));
}

TEST_F(DatePickerTest, ArrowKeysMoveMonthsAndYearsAndEnterApplies)
{
    int applies = 0;
    PvDateRangePickerOptions o;
    o.range = PvDateRange{QDate(2024, 12, 20), QDate(2025, 1, 2)};
    o.onApply = [&](const PvDateRangeResult &) { ++applies; };
    auto *picker = new PvDateRangePicker(o, window.get());
    picker->show();
    picker->setFocus();
    settle();
    EXPECT_EQ(picker->month(), QDate(2024, 12, 1));
    QTest::keyClick(picker, Qt::Key_Right);
    EXPECT_EQ(picker->month(), QDate(2025, 1, 1));
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->month(), QDate(2024, 1, 1));
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::keyClick(picker, Qt::Key_Left);
    EXPECT_EQ(picker->month(), QDate(2024, 12, 1));
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_EQ(applies, 1);
}

TEST_F(DatePickerTest, TheButtonChangesOnlyOnApply)
{
    int changes = 0;
    PvOptionalRange last;
    auto *button = new PvDateRangeButton(std::nullopt, [&](PvOptionalRange r, PvDatePreset) {
        ++changes;
        last = r;
    }, {}, window.get());
    button->show();
    settle();
    EXPECT_EQ(button->periodText(), QStringLiteral("Toutes les dates"));
    button->openPicker();
    settle();
    ASSERT_NE(top(), nullptr);
    auto *picker = top()->findChild<PvDateRangePicker *>();
    ASSERT_NE(picker, nullptr);
    picker->close();
    settle();
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(button->isOpen());

    button->openPicker();
    settle();
    picker = top()->findChild<PvDateRangePicker *>();
    picker->pickPreset(PvDatePreset::last7);
    picker->apply();
    settle();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(last, (PvDateRange{QDate(2025, 4, 4), QDate(2025, 4, 10)}));
}

} // namespace
} // namespace pv::test
