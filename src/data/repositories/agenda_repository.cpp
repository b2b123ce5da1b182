#include "data/repositories/agenda_repository.h"

namespace pv {

QCoro::Task<AgendaFeed> AgendaRepository::events()
{
    auto pending = api().get(QStringLiteral("/agenda/events"));
    const Json answer = co_await std::move(pending);
    co_return AgendaFeed::fromJson(answer);
}

} // namespace pv
