#pragma once

#include "data/models/agenda/agenda_event.h"
#include "data/repositories/base_repository.h"

namespace pv {

// The outcome of sending the invitations of an event.
struct AgendaInviteResult
{
    qint64 sent = 0;
    qint64 failed = 0;
};

// One recipient of an event's invitation.
struct AgendaRecipient
{
    QString email;
    std::optional<QString> name;
};

// The agenda's events; the application always reads the whole feed.
class AgendaRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<AgendaFeed> events();

    // ---- Writes and suggestions ---------------------------------------------
    QCoro::Task<AgendaEvent> create(Json body);
    QCoro::Task<AgendaEvent> update(qint64 id, Json body);
    QCoro::Task<ApiAck> remove(qint64 id);
    QCoro::Task<AgendaInviteResult> invite(qint64 id, std::optional<QString> meetingLink,
                                           QList<AgendaRecipient> recipients,
                                           std::optional<QString> message = std::nullopt);
    QCoro::Task<QList<AgendaContact>> contacts(QString search);
    // No request below three characters.
    QCoro::Task<QStringList> places(QString search);
};

} // namespace pv
