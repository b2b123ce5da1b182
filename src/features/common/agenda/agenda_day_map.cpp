#include "features/common/agenda/agenda_day_map.h"

#include "features/common/calendar/calendar_helpers.h"

#include <algorithm>

namespace pv {

namespace {

// The sort keys, computed once per event rather than once per comparison.
struct SortKey
{
    bool banner = false;
    QDateTime start;
    const AgendaEvent *event = nullptr;
};

} // namespace

const QList<AgendaEvent> &AgendaDayMap::on(const QDateTime &day) const
{
    static const QList<AgendaEvent> none;
    const auto it = events.constFind(day.date());
    return it == events.constEnd() ? none : *it;
}

bool isBannerEvent(const AgendaEvent &event)
{
    return event.allDay || eventDays(event).size() >= 2;
}

void sortAgendaEvents(QList<AgendaEvent> &events)
{
    std::vector<SortKey> keys;
    keys.reserve(events.size());
    for (const AgendaEvent &event : events)
        keys.push_back({isBannerEvent(event), event.start().value_or(QDateTime()), &event});
    std::stable_sort(keys.begin(), keys.end(), [](const SortKey &a, const SortKey &b) {
        if (a.banner != b.banner)
            return a.banner;
        if (a.start != b.start)
            return a.start < b.start;
        return a.event->title < b.event->title; // UTF-16 code units: "Zoo" before "apple"
    });
    QList<AgendaEvent> sorted;
    sorted.reserve(events.size());
    for (const SortKey &key : keys)
        sorted.append(*key.event);
    events = std::move(sorted);
}

AgendaDayMap agendaByDay(const QList<AgendaEvent> &events)
{
    AgendaDayMap map;
    for (const AgendaEvent &event : events) {
        for (const QDateTime &day : eventDays(event)) {
            auto it = map.events.find(day.date());
            if (it == map.events.end()) {
                map.days.append(day);
                it = map.events.insert(day.date(), {});
            }
            it->append(event);
        }
    }
    for (auto it = map.events.begin(); it != map.events.end(); ++it)
        sortAgendaEvents(*it);
    return map;
}

QString mobileAgendaMonthTitle(const QDateTime &date, bool shortName)
{
    const QStringList names = shortName ? kFrMonthsShort() : kFrMonths();
    const int month = date.date().month();
    const QString name = month >= 1 && month <= names.size() ? names.at(month - 1) : QString();
    return capitalizeWords(name + QLatin1Char(' ') + QString::number(date.date().year()));
}

} // namespace pv
