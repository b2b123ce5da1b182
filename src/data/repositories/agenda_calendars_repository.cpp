#include "data/repositories/agenda_calendars_repository.h"

namespace pv {

QCoro::Task<AgendaCalendarsState> AgendaCalendarsRepository::state(std::optional<qint64> shopId)
{
    const Json query = clean(Json{{"shop_id", nullable(shopId)}, {"with_icloud", 1}});
    auto pending = api().get(QStringLiteral("/agenda/calendars"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return AgendaCalendarsState::fromJson(answer);
}

} // namespace pv
