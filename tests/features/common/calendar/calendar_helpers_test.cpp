#include "core/i18n/pv_i18n.h"
#include "features/common/calendar/calendar_helpers.h"
#include "support/brussels_time.h"
#include "support/run_task.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pv;

namespace {

// Brussels time, so that the daylight-saving changes of the cases are real.
class CalendarHelpers : public ::testing::Test
{
protected:
    pv::test::BrusselsTime _zone;
    static QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min, s));
    }
    static QList<QDate> dates(const QList<QDateTime> &days)
    {
        QList<QDate> out;
        for (const auto &day : days)
            out << day.date();
        return out;
    }
};

TEST_F(CalendarHelpers, DayArithmetic)
{
    EXPECT_EQ(weekStart(at(2024, 2, 11, 15)), at(2024, 2, 5));  // Sunday -> Monday before
    EXPECT_EQ(weekStart(at(2024, 2, 5, 9)), at(2024, 2, 5));    // Monday -> itself at midnight
    EXPECT_EQ(addDays(at(2024, 1, 31, 14, 30, 12), 1), at(2024, 2, 1, 14, 30));
    // Across the spring change the hour stays.
    EXPECT_EQ(addDays(at(2024, 3, 30, 9, 0), 1), at(2024, 3, 31, 9, 0));
    EXPECT_TRUE(sameDay(at(2024, 3, 31, 0, 0), at(2024, 3, 31, 23, 59)));
    EXPECT_EQ(two(5), "05");
    EXPECT_EQ(hm(at(2024, 1, 1, 7, 3)), "07:03");
    EXPECT_EQ(shortDate(at(2024, 2, 5)), "05/02/2024");
    EXPECT_EQ(capitalizeWords("lundi 5 février"), "Lundi 5 Février");
}

TEST_F(CalendarHelpers, QuarterHours)
{
    const std::pair<QDateTime, QDateTime> cases[] = {
        {at(2024, 1, 1, 10, 0, 0), at(2024, 1, 1, 10, 0)},   {at(2024, 1, 1, 10, 0, 30), at(2024, 1, 1, 10, 15)},
        {at(2024, 1, 1, 10, 7), at(2024, 1, 1, 10, 15)},     {at(2024, 1, 1, 10, 59), at(2024, 1, 1, 11, 0)},
        {at(2024, 1, 1, 10, 45), at(2024, 1, 1, 10, 45)},    {at(2024, 1, 1, 23, 50), at(2024, 1, 2, 0, 0)},
    };
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in.toString().toStdString());
        EXPECT_EQ(roundTo15(in), out);
    }
}

TEST_F(CalendarHelpers, Colours)
{
    EXPECT_EQ(agendaColor(QStringLiteral("#6366f1")).rgba(), 0xFF6366F1u);
    EXPECT_EQ(agendaColor(QStringLiteral("#abc")).rgba(), 0xFFAABBCCu);
    EXPECT_EQ(agendaColor(QStringLiteral("80ff0000")).rgba(), 0x80FF0000u);
    EXPECT_EQ(agendaColor(QString()).rgba(), 0xFF3B82F6u);
    EXPECT_EQ(agendaColor(QStringLiteral("12345")).rgba(), 0xFF3B82F6u);
    EXPECT_EQ(agendaColor(QStringLiteral("zzzzzz")).rgba(), 0xFF3B82F6u);
    EXPECT_EQ(agendaColor(std::nullopt).rgba(), 0xFF3B82F6u);
    EXPECT_EQ(agendaOnColor(QColor(Qt::white)).rgba(), 0xFF111827u);
    EXPECT_EQ(agendaOnColor(QColor::fromRgba(0xFF6366F1)), QColor(Qt::white));
}

TEST_F(CalendarHelpers, DaysAnEventCovers)
{
    // All-day: end exclusive, also across the autumn change (27 October 2024).
    EXPECT_EQ(dates(eventDaysBetween(at(2024, 3, 4), at(2024, 3, 5), true)), QList<QDate>{QDate(2024, 3, 4)});
    EXPECT_EQ(dates(eventDaysBetween(at(2024, 10, 25), at(2024, 10, 28), true)),
              (QList<QDate>{QDate(2024, 10, 25), QDate(2024, 10, 26), QDate(2024, 10, 27)}));
    // Timed: ending at midnight stays on the day; past it covers the next.
    EXPECT_EQ(dates(eventDaysBetween(at(2024, 3, 4, 22), at(2024, 3, 5, 0), false)),
              QList<QDate>{QDate(2024, 3, 4)});
    EXPECT_EQ(dates(eventDaysBetween(at(2024, 3, 4, 22), at(2024, 3, 5, 1), false)),
              (QList<QDate>{QDate(2024, 3, 4), QDate(2024, 3, 5)}));
    // End before start, no start, and the 400-day cut.
    EXPECT_EQ(dates(eventDaysBetween(at(2024, 3, 4, 10), at(2024, 3, 1), false)), QList<QDate>{QDate(2024, 3, 4)});
    EXPECT_TRUE(eventDaysBetween(std::nullopt, at(2024, 3, 1), false).isEmpty());
    const auto long_ = eventDaysBetween(at(2024, 1, 1), at(2026, 1, 1), true);
    EXPECT_EQ(long_.size(), 400);
    EXPECT_EQ(long_.last().date(), QDate(2024, 1, 1).addDays(399));
}

} // namespace

TEST(CalendarNames, FollowTheCurrentLanguage)
{
    QTemporaryDir dir;
    QSettings prefs(dir.filePath("prefs.ini"), QSettings::IniFormat);
    PvI18n &i18n = PvI18n::instance();
    i18n.setPreferenceStore(&prefs);
    test::runTask(i18n.setLanguage(QStringLiteral("fr")));

    EXPECT_EQ(longDate(QDateTime(QDate(2024, 2, 5), QTime(9, 30))), "lundi 5 février 2024");
    EXPECT_EQ(kFrMonths().size(), 12);
    EXPECT_EQ(kFrMonths().front(), "janvier");
    EXPECT_EQ(kFrWeekdays().front(), "lundi");
    EXPECT_EQ(kFrWeekdays().back(), "dimanche");

    test::runTask(i18n.setLanguage(QStringLiteral("nl")));
    EXPECT_EQ(kFrMonths().at(2), "maart");
    EXPECT_EQ(kFrWeekdays().front(), "maandag");
    const QList<AgendaReminderChoice> reminders = kAgendaReminders();
    ASSERT_EQ(reminders.size(), 6);
    EXPECT_FALSE(reminders.front().minutes.has_value());
    EXPECT_EQ(reminders.front().label, "Geen herinnering");
    EXPECT_EQ(reminders.back().minutes, 1440);

    test::runTask(i18n.setLanguage(QStringLiteral("fr")));
    EXPECT_EQ(kFrMonths().at(2), "mars"); // the cache is kept per locale
    EXPECT_EQ(kAgendaReminders().at(4).label, "1 heure avant");
    i18n.setPreferenceStore(nullptr);
}
