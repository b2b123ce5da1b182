#pragma once

#include "data/models/agenda_calendars/agenda_calendars.h"
#include "data/repositories/base_repository.h"

namespace pv {

// The outside calendars linked to the agenda; the calendar-links settings
// section creates it on the registry's client.
class AgendaCalendarsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<AgendaCalendarsState> state(std::optional<qint64> shopId);
};

} // namespace pv
