#include "data/repositories/agenda_repository.h"

#include "data/repositories/refusals.h"

namespace pv {

QCoro::Task<AgendaFeed> AgendaRepository::events()
{
    auto pending = api().get(QStringLiteral("/agenda/events"));
    const Json answer = co_await std::move(pending);
    co_return AgendaFeed::fromJson(answer);
}

QCoro::Task<AgendaEvent> AgendaRepository::create(Json body)
{
    auto pending = api().post(QStringLiteral("/agenda/events"), std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return AgendaEvent::fromJson(block(answer, {"event", "data"}));
}

QCoro::Task<AgendaEvent> AgendaRepository::update(qint64 id, Json body)
{
    auto pending = api().put(QStringLiteral("/agenda/events/") + seg(id), std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return AgendaEvent::fromJson(block(answer, {"event", "data"}));
}

QCoro::Task<ApiAck> AgendaRepository::remove(qint64 id)
{
    auto pending = api().del(QStringLiteral("/agenda/events/") + seg(id));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<AgendaInviteResult> AgendaRepository::invite(qint64 id, std::optional<QString> meetingLink,
                                                         QList<AgendaRecipient> recipients,
                                                         std::optional<QString> message)
{
    Json list = Json::array();
    for (const AgendaRecipient &recipient : recipients)
        list.push_back(clean(Json{{"email", recipient.email.toStdString()}, {"name", nullable(recipient.name)}}));
    Json body = clean(Json{{"recipients", std::move(list)},
                           {"meeting_link", droppedWhenEmpty(meetingLink)},
                           {"message", droppedWhenEmpty(message)}});
    auto pending = api().post(QStringLiteral("/agenda/events/") + seg(id) + QStringLiteral("/invite"),
                              std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    AgendaInviteResult result;
    result.sent = asInt(field(answer, "sent"));
    result.failed = asInt(field(answer, "failed"));
    co_return result;
}

QCoro::Task<QList<AgendaContact>> AgendaRepository::contacts(QString search)
{
    const Json query = clean(Json{{"q", trimmed(search)}});
    auto pending = api().get(QStringLiteral("/agenda/contacts"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"contacts", "data"}), AgendaContact::fromJson);
}

QCoro::Task<QStringList> AgendaRepository::places(QString search)
{
    const QString text = search.trimmed();
    if (text.size() < 3)
        co_return QStringList();
    auto pending = api().get(QStringLiteral("/agenda/places"), ApiGetOptions().withQuery(Json{{"q", text.toStdString()}}));
    const Json answer = co_await std::move(pending);
    QStringList labels;
    for (const Json &row : rows(answer, {"places"})) {
        const QString label = asText(field(row, "label"));
        if (!label.isEmpty())
            labels.append(label);
    }
    co_return labels;
}

} // namespace pv
