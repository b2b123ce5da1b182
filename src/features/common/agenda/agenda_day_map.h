#pragma once

#include "data/models/agenda/agenda_event.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

namespace pv {

// The events of the phone agenda grouped by the calendar days they cover.
// Days stand in the order in which they were first met, not sorted.
struct AgendaDayMap
{
    QList<QDateTime> days; // local midnight
    QHash<QDate, QList<AgendaEvent>> events;

    // The sorted events of a day; empty for a day no event covers.
    const QList<AgendaEvent> &on(const QDateTime &day) const;
    bool isEmpty() const { return days.isEmpty(); }
};

// All-day, or covering two calendar days or more: shown as a chip, first in
// its day.
bool isBannerEvent(const AgendaEvent &event);

// Banner events first, then by display start, then titles by character codes.
void sortAgendaEvents(QList<AgendaEvent> &events);

// Every event under each day it covers, each day's list sorted.
AgendaDayMap agendaByDay(const QList<AgendaEvent> &events);

// "Janvier 2025" (or with the short month name) in the current language.
QString mobileAgendaMonthTitle(const QDateTime &date, bool shortName = false);

} // namespace pv
