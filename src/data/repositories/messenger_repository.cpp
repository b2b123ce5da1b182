#include "data/repositories/messenger_repository.h"

#include "core/async/detach.h"
#include "core/status/unread_counts.h"
#include "data/models/messenger/messenger_website_chat.h"

namespace pv {

namespace {

QString conversationPath(qint64 id, const char *tail = "")
{
    return QStringLiteral("/messenger/conversations/") + BaseRepository::seg(id) + QLatin1String(tail);
}

void applyClients(const Json &value)
{
    try {
        tvmClientsInstance().apply(value);
    } catch (...) {
        // A malformed client block leaves the list as it was.
    }
}

} // namespace

QString MessengerRepository::cursorText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QCoro::Task<QList<Conversation>> MessengerRepository::inbox(bool archived)
{
    Json query{{"tvm_clients", 1}};
    if (archived)
        query["archived"] = 1;
    auto pending = api().get(QStringLiteral("/messenger"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    applyClients(field(answer, "tvm_clients"));
    const Json &chat = field(answer, "website_chat");
    MessengerWebsiteChat::instance().setLive(chat.is_boolean() && chat.get<bool>());
    co_return mapList(rows(answer, {"items", "conversations", "data"}), Conversation::fromJson);
}

QCoro::Task<MessengerPoll> MessengerRepository::poll(std::optional<QDateTime> since)
{
    const Json query = clean(Json{{"since", since ? text(cursorText(*since)) : Json()}, {"tvm_clients", 1}});
    auto pending = api().get(QStringLiteral("/messenger/poll"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    const Json &full = field(answer, "full");
    if (full.is_boolean() && full.get<bool>())
        applyClients(field(answer, "tvm_clients"));
    if (UnreadCounts *counts = UnreadCounts::running())
        counts->applyPoll(answer);
    co_return MessengerPoll::fromJson(answer);
}

QCoro::Task<ConversationThread> MessengerRepository::thread(qint64 conversationId, std::optional<qint64> offset)
{
    const Json query = clean(Json{{"offset", nullable(offset)}});
    auto pending = api().get(conversationPath(conversationId), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return ConversationThread::fromJson(answer);
}

QCoro::Task<MessengerPoll> MessengerRepository::pollConversation(qint64 conversationId, std::optional<qint64> after,
                                                                 std::optional<QDateTime> since)
{
    const Json query =
        clean(Json{{"after", nullable(after)}, {"since", since ? text(cursorText(*since)) : Json()}});
    auto pending = api().get(conversationPath(conversationId, "/poll"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return MessengerPoll::fromJson(answer);
}

QCoro::Task<ApiAck> MessengerRepository::markRead(qint64 conversationId)
{
    auto pending = api().post(conversationPath(conversationId, "/read"));
    auto acknowledged = ack(std::move(pending));
    ApiAck result = co_await std::move(acknowledged);
    if (UnreadCounts *counts = UnreadCounts::running())
        detach(counts->refresh(), QStringLiteral("unread counts refresh"));
    co_return result;
}

QCoro::Task<ApiAck> MessengerRepository::typing(qint64 conversationId)
{
    auto pending = api().post(conversationPath(conversationId, "/typing"));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> MessengerRepository::leaveGroup(qint64 groupId)
{
    auto pending = api().post(QStringLiteral("/messenger/groups/") + seg(groupId) + QStringLiteral("/leave"));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<Json> MessengerRepository::searchContext(qint64 conversationId, std::optional<qint64> messageId)
{
    const Json query = clean(Json{{"message", nullable(messageId)}});
    auto pending = api().get(QStringLiteral("/messenger/search-context/") + seg(conversationId),
                             ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return asMap(answer);
}

QCoro::Task<QList<MessengerContact>> MessengerRepository::contacts()
{
    auto pending = api().get(QStringLiteral("/messenger/contacts"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"contacts", "data"}), MessengerContact::fromJson);
}

QCoro::Task<Paginated<SharedFile>> MessengerRepository::files(qint64 conversationId, std::optional<QString> kind)
{
    const Json query = clean(Json{{"conversation_id", conversationId}, {"type", nullable(kind)}});
    auto pending = api().get(QStringLiteral("/messenger/files"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return Paginated<SharedFile>::fromResponse(answer, SharedFile::fromJson, {"files", "data"});
}

QCoro::Task<Json> MessengerRepository::filings(QList<qint64> attachmentIds)
{
    QStringList ids;
    for (qint64 id : attachmentIds)
        ids.append(QString::number(id));
    const Json query{{"ids", ids.join(QLatin1Char(',')).toStdString()}};
    auto pending = api().get(QStringLiteral("/messenger/filings"), ApiGetOptions().withQuery(query));
    co_return co_await std::move(pending);
}

QCoro::Task<QList<BlockedUser>> MessengerRepository::fetchBlockedUsers()
{
    auto pending = api().get(QStringLiteral("/messenger/blocks"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"items", "blocks", "data"}), BlockedUser::fromJson);
}

QCoro::Task<QList<SupportTicket>> MessengerRepository::tickets()
{
    auto pending = api().get(QStringLiteral("/messenger/tickets"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"tickets", "data"}), SupportTicket::fromJson);
}

QCoro::Task<SupportTicket> MessengerRepository::ticket(qint64 id)
{
    auto pending = api().get(QStringLiteral("/messenger/tickets/") + seg(id));
    const Json answer = co_await std::move(pending);
    co_return SupportTicket::fromJson(block(answer, {"ticket", "data"}));
}

QCoro::Task<MessengerPoll> MessengerRepository::pollTicket(qint64 id, std::optional<qint64> after)
{
    const Json query = clean(Json{{"after", nullable(after)}, {"last_id", nullable(after)}});
    auto pending = api().get(QStringLiteral("/messenger/tickets/") + seg(id) + QStringLiteral("/poll"),
                             ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return MessengerPoll::fromJson(answer);
}

QCoro::Task<QList<TicketType>> MessengerRepository::ticketTypes()
{
    auto pending = api().get(QStringLiteral("/messenger/ticket-types"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"types", "data"}), TicketType::fromJson);
}

QCoro::Task<SupportInfo> MessengerRepository::supportInfo()
{
    auto pending = api().get(QStringLiteral("/messenger/support-info"));
    const Json answer = co_await std::move(pending);
    co_return SupportInfo::fromJson(answer);
}

} // namespace pv
