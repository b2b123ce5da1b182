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

    // ---- Links (a calendar linked elsewhere raises ApiConflictException) ----
    // `scope` "user" or "shop".
    QCoro::Task<AgendaCalendarLink> googleScope(QString scope, qint64 shopId);
    // The Apple ID password goes to the server only, never to a log.
    QCoro::Task<ApiAck> icloudConnect(QString appPassword, QString appleId);
    QCoro::Task<ApiAck> icloudDisconnect();
    QCoro::Task<AgendaCalendarLink> icloudLink(std::optional<QString> color, QString href, QString name,
                                               QString scope, std::optional<qint64> shopId);
    QCoro::Task<AgendaCalendarLink> setShop(qint64 linkId, bool enabled, qint64 shopId);
    QCoro::Task<AgendaCalendarLink> update(qint64 linkId, QString scope, std::optional<qint64> shopId);
    QCoro::Task<ApiAck> sync(qint64 linkId);
    QCoro::Task<ApiAck> unlink(qint64 linkId);

private:
    // A link creation: a 409, or the code "CALENDAR_ALREADY_LINKED", becomes
    // ApiConflictException.
    QCoro::Task<Json> _post(QString path, Json body);
    static AgendaCalendarLink _link(const Json &answer);
};

} // namespace pv
