#pragma once

#include "data/models/server_color_defaults.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pv {

struct AgendaEvent;

// Date helpers of the agenda screens. Weeks start on Monday; every date is a
// local calendar date, and moving across days goes by calendar days so that a
// daylight-saving change never shifts the hour.

QString two(int value);
QDateTime dayOf(const QDateTime &dateTime);
bool sameDay(const QDateTime &a, const QDateTime &b);
QDateTime addDays(const QDateTime &dateTime, int days);
QDateTime weekStart(const QDateTime &dateTime);
QDateTime roundTo15(const QDateTime &dateTime);
QString hm(const QDateTime &dateTime);
QString shortDate(const QDateTime &dateTime);
QString capitalizeWords(const QString &text);
// Weekday, day, month and year in the current language ("lundi 5 février 2024").
QString longDate(const QDateTime &dateTime);

// Month names (patterns "MMMM" and "MMM", January first) or weekday names
// (any other pattern, such as "EEEE" or "E", Monday first) in the current
// formatting locale; cached per pattern and locale.
QStringList agendaNames(const QString &pattern);
QStringList kFrMonths();
QStringList kFrMonthsShort();
QStringList kFrWeekdays();

// A reminder choice of an event: minutes before it (none: no reminder).
struct AgendaReminderChoice
{
    std::optional<int> minutes;
    QString label;
};
// The choices in their fixed order, labels in the current language.
QList<AgendaReminderChoice> kAgendaReminders();

// Default colour of an event without one.
inline constexpr const char *kDefaultEventColor = kServerEventColor;

// Colour of an agenda colour text ("#abc", "6366f1", "80FF0000"); unreadable
// texts give the default blue.
QColor agendaColor(const std::optional<QString> &text);
// Text colour that reads on the given background.
QColor agendaOnColor(const QColor &background);

// The calendar days (at local midnight) that an event from `start` to `end`
// covers, at most 400. All-day ends are exclusive; a timed event ending at
// midnight does not cover the next day.
QList<QDateTime> eventDaysBetween(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end,
                                  bool allDay);
// The same for an event, from its display start and end.
QList<QDateTime> eventDays(const AgendaEvent &event);

} // namespace pv
