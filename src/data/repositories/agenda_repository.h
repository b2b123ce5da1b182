#pragma once

#include "data/models/agenda/agenda_event.h"
#include "data/repositories/base_repository.h"

namespace pv {

// The agenda's events; the application always reads the whole feed.
class AgendaRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<AgendaFeed> events();
};

} // namespace pv
