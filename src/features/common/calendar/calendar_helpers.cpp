#include "features/common/calendar/calendar_helpers.h"

#include "core/i18n/pv_i18n.h"
#include "data/models/agenda/agenda_event.h"
#include "theme/pv_theme.h"

#include <QHash>
#include <QRegularExpression>
#include <QLocale>
#include <QStringList>
#include <cmath>

namespace pv {

namespace {

// Local midnight of a date; on a day that starts inside a daylight-saving gap
// the first valid instant of the day.
QDateTime midnightOf(const QDate &date)
{
    QDateTime dt(date, QTime(0, 0));
    if (!dt.isValid())
        dt = QDateTime(date, QTime(1, 0));
    return dt;
}

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

QString two(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QDateTime dayOf(const QDateTime &dateTime) { return midnightOf(dateTime.toLocalTime().date()); }

bool sameDay(const QDateTime &a, const QDateTime &b)
{
    return a.toLocalTime().date() == b.toLocalTime().date();
}

QDateTime addDays(const QDateTime &dateTime, int days)
{
    const QDateTime local = dateTime.toLocalTime();
    const QTime time(local.time().hour(), local.time().minute());
    QDateTime result(local.date().addDays(days), time);
    if (!result.isValid()) // inside a daylight-saving gap: the next valid hour
        result = QDateTime(local.date().addDays(days), time.addSecs(3600));
    return result;
}

QDateTime weekStart(const QDateTime &dateTime)
{
    const QDate date = dateTime.toLocalTime().date();
    return midnightOf(date.addDays(1 - date.dayOfWeek()));
}

QDateTime roundTo15(const QDateTime &dateTime)
{
    const QDateTime local = dateTime.toLocalTime();
    int minutes = local.time().minute();
    if (local.time().second() != 0)
        minutes += 1;
    const int quarters = (minutes + 14) / 15;
    const QDateTime hourStart(local.date(), QTime(local.time().hour(), 0));
    return hourStart.addSecs(qint64(quarters) * 15 * 60);
}

QString hm(const QDateTime &dateTime)
{
    const QTime t = dateTime.toLocalTime().time();
    return two(t.hour()) + QLatin1Char(':') + two(t.minute());
}

QString shortDate(const QDateTime &dateTime)
{
    const QDate d = dateTime.toLocalTime().date();
    return two(d.day()) + QLatin1Char('/') + two(d.month()) + QLatin1Char('/') + QString::number(d.year());
}

QString capitalizeWords(const QString &text)
{
    QStringList words = text.split(QLatin1Char(' '));
    for (QString &word : words)
        if (!word.isEmpty())
            word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}

QColor agendaColor(const std::optional<QString> &text)
{
    const QColor fallback = PvTheme::light().eventFallback; // equal in both sets
    QString hex = text.value_or(QString()).trimmed();
    hex.remove(QLatin1Char('#'));
    if (hex.size() == 3) {
        QString doubled;
        for (const QChar c : hex)
            doubled += QString(2, c);
        hex = doubled;
    }
    if (hex.size() == 6)
        hex.prepend(QStringLiteral("FF"));
    if (hex.size() != 8)
        return fallback;
    bool ok = false;
    const uint argb = hex.toUInt(&ok, 16);
    return ok ? QColor::fromRgba(argb) : fallback;
}

QColor agendaOnColor(const QColor &background)
{
    const double luminance = 0.2126 * channel(background.red()) + 0.7152 * channel(background.green())
                             + 0.0722 * channel(background.blue());
    const PvTheme &theme = PvTheme::light(); // event inks are equal in both sets
    return luminance > 0.6 ? theme.inkOnBright : theme.inkOnDeep;
}

QList<QDateTime> eventDaysBetween(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end,
                                  bool allDay)
{
    if (!start || !start->isValid())
        return {};
    QDateTime last = (end && end->isValid() && *end >= *start) ? *end : *start;
    const QDate firstDay = start->toLocalTime().date();
    QDate lastDay;
    if (allDay) {
        const QDate beforeEnd = last.toLocalTime().date().addDays(-1);
        lastDay = beforeEnd > firstDay ? beforeEnd : firstDay;
    } else {
        lastDay = last.toLocalTime().date();
        const QDateTime endLocal = last.toLocalTime();
        const bool endsAtMidnight = endLocal.time() == QTime(0, 0);
        if (last > *start && endsAtMidnight && lastDay > firstDay)
            lastDay = lastDay.addDays(-1);
    }
    QList<QDateTime> days;
    for (QDate d = firstDay; d <= lastDay && days.size() < 400; d = d.addDays(1))
        days.append(midnightOf(d));
    return days;
}

QString longDate(const QDateTime &dateTime)
{
    return PvI18n::instance().locale().toString(dateTime.toLocalTime().date(), QStringLiteral("dddd d MMMM yyyy"));
}

QStringList agendaNames(const QString &pattern)
{
    static QHash<QString, QStringList> cache;
    const QLocale locale = PvI18n::instance().locale();
    const QString key = pattern + QLatin1Char('|') + locale.name();
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QStringList names;
    if (pattern == QLatin1String("MMMM") || pattern == QLatin1String("MMM")) {
        for (int month = 1; month <= 12; ++month)
            names.append(locale.toString(QDate(2024, month, 1), pattern));
    } else {
        // Weekday letters of date patterns ("EEEE", "E") in Qt's spelling.
        QString format = pattern;
        format.replace(QLatin1String("EEEE"), QLatin1String("dddd"));
        format.replace(QRegularExpression(QStringLiteral("E{1,3}")), QStringLiteral("ddd"));
        for (int day = 1; day <= 7; ++day) // 1 January 2024 is a Monday
            names.append(locale.toString(QDate(2024, 1, day), format));
    }
    cache.insert(key, names);
    return names;
}

QStringList kFrMonths() { return agendaNames(QStringLiteral("MMMM")); }
QStringList kFrMonthsShort() { return agendaNames(QStringLiteral("MMM")); }
QStringList kFrWeekdays() { return agendaNames(QStringLiteral("EEEE")); }

QList<AgendaReminderChoice> kAgendaReminders()
{
    return {
        {std::nullopt, pv::tr("Aucun rappel")},
        {5, pv::tr("5 minutes avant")},
        {15, pv::tr("15 minutes avant")},
        {30, pv::tr("30 minutes avant")},
        {60, pv::tr("1 heure avant")},
        {1440, pv::tr("1 jour avant")},
    };
}

QList<QDateTime> eventDays(const AgendaEvent &event)
{
    return eventDaysBetween(event.start(), event.end(), event.allDay);
}

} // namespace pv
