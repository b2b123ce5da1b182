#include "data/repositories/messenger_repository.h"

#include "core/async/detach.h"
#include "core/status/unread_counts.h"
#include "data/models/messenger/messenger_website_chat.h"
#include "data/repositories/refusals.h"

namespace pv {

namespace {

QString conversationPath(qint64 id, const char *tail = "")
{
    return QStringLiteral("/messenger/conversations/") + BaseRepository::seg(id) + QLatin1String(tail);
}

// The first `limit` characters of `text`: counted in code points, so that a
// character outside the basic plane is never split in half.
QString cutToCharacters(const QString &text, qsizetype limit)
{
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (characters == limit)
            return text.left(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++characters;
    }
    return text;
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

// ---- Writes and searches ---------------------------------------------------------

std::optional<QString> MessengerRepository::_comment(const QString &comment)
{
    const QString text = comment.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return cutToCharacters(text, 1000);
}

std::optional<Message> MessengerRepository::_sent(const Json &answer)
{
    raiseRefusal(answer);
    const Json &message = field(answer, "message");
    if (message.is_object())
        return Message::fromJson(message);
    const Json &data = field(answer, "data");
    if (data.is_object())
        return Message::fromJson(data);
    return std::nullopt;
}

Conversation MessengerRepository::_group(const Json &answer, const Json &body)
{
    raiseRefusal(answer);
    const std::optional<qint64> id = asIntOrNull(field(answer, "conversation_id"));
    if (!id)
        return Conversation::fromJson(block(answer, {"conversation", "group", "data"}));
    Conversation group;
    group.id = *id;
    group.type = QStringLiteral("group");
    group.name = asText(field(body, "name"));
    group.unreadCount = 0;
    group.isGroup = true;
    group.isArchived = false;
    group.participants = Json::array();
    group.membersCount = 0;
    group.isFiduciary = false;
    group.blockedByMe = false;
    group.isWebsite = false;
    group.raw = rawMap(answer);
    return group;
}

QCoro::Task<std::optional<Message>> MessengerRepository::sendMessage(qint64 conversationId, QString message,
                                                                     std::optional<qint64> replyToId)
{
    Json body = clean(Json{{"message", message.toStdString()}, {"reply_to_id", nullable(replyToId)}});
    auto pending = api().post(conversationPath(conversationId, "/messages"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return _sent(answer);
}

QCoro::Task<std::optional<Message>> MessengerRepository::sendFiles(qint64 conversationId,
                                                                   std::optional<ApiCancel> cancel,
                                                                   std::optional<QString> caption,
                                                                   QList<ApiUploadFile> files,
                                                                   std::function<void(qint64, qint64)> onProgress,
                                                                   std::optional<qint64> replyToId)
{
    ApiFormFields fields;
    if (caption && !caption->isEmpty())
        fields.append({QStringLiteral("message"), *caption});
    if (replyToId)
        fields.append({QStringLiteral("reply_to_id"), QString::number(*replyToId)});
    ApiUploadOptions options;
    options.withField(QStringLiteral("files[]")).withProgress(std::move(onProgress));
    if (cancel)
        options.withCancel(*cancel);
    auto pending = api().uploadFiles(conversationPath(conversationId, "/files"), std::move(fields), std::move(files),
                                     std::move(options));
    const Json answer = co_await std::move(pending);
    co_return _sent(answer);
}

QCoro::Task<ApiAck> MessengerRepository::deleteMessage(qint64 messageId)
{
    auto pending = api().del(QStringLiteral("/messenger/messages/") + seg(messageId));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<QList<MessageSearchHit>> MessengerRepository::searchMessages(qint64 conversationId, QString search)
{
    const Json query{{"q", search.toStdString()}};
    auto pending = api().get(conversationPath(conversationId, "/search"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"matches", "messages", "results", "data"}), MessageSearchHit::fromJson);
}

QCoro::Task<QList<MessengerContact>> MessengerRepository::searchUsers(QString search)
{
    const Json query{{"q", search.toStdString()}};
    auto pending = api().get(QStringLiteral("/messenger/search-users"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"users", "data"}), MessengerContact::fromJson);
}

QCoro::Task<Conversation> MessengerRepository::openConversation(qint64 userId)
{
    Json body{{"user_id", userId}, {"recipient_id", userId}};
    auto pending = api().post(QStringLiteral("/messenger/conversations"), std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return Conversation::fromJson(block(answer, {"conversation", "data"}));
}

QCoro::Task<Conversation> MessengerRepository::createGroup(Json body)
{
    auto pending = api().post(QStringLiteral("/messenger/groups"), body);
    const Json answer = co_await std::move(pending);
    co_return _group(answer, body);
}

QCoro::Task<ApiAck> MessengerRepository::archiveGroup(qint64 groupId)
{
    auto pending = api().post(QStringLiteral("/messenger/groups/") + seg(groupId) + QStringLiteral("/archive"));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> MessengerRepository::unarchiveGroup(qint64 groupId)
{
    auto pending = api().post(QStringLiteral("/messenger/groups/") + seg(groupId) + QStringLiteral("/unarchive"));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> MessengerRepository::setContactColor(qint64 contactId, QString color)
{
    Json body{{"color", color.toStdString()}};
    auto pending = api().put(QStringLiteral("/messenger/contacts/") + seg(contactId) + QStringLiteral("/color"),
                             std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> MessengerRepository::blockUser(qint64 userId)
{
    auto pending = api().post(QStringLiteral("/messenger/blocks"), Json{{"user_id", userId}});
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> MessengerRepository::unblockUser(qint64 userId)
{
    auto pending = api().del(QStringLiteral("/messenger/blocks/") + seg(userId));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> MessengerRepository::reportUser(QString comment, std::optional<qint64> conversationId,
                                                    std::optional<QString> reason, qint64 userId)
{
    Json body = clean(Json{{"target", "user"},
                           {"user_id", userId},
                           {"conversation_id", nullable(conversationId)},
                           {"reason", nullable(reason)},
                           {"comment", nullable(_comment(comment))}});
    auto pending = api().post(QStringLiteral("/messenger/reports"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> MessengerRepository::reportMessage(QString comment, std::optional<qint64> conversationId,
                                                       qint64 messageId, std::optional<QString> reason)
{
    Json body = clean(Json{{"target", "message"},
                           {"message_id", messageId},
                           {"conversation_id", nullable(conversationId)},
                           {"reason", nullable(reason)},
                           {"comment", nullable(_comment(comment))}});
    auto pending = api().post(QStringLiteral("/messenger/reports"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<Json> MessengerRepository::correctFiling(qint64 attachmentId, QString classText)
{
    Json body{{"class", classText.toStdString()}};
    auto pending = api().post(QStringLiteral("/messenger/filings/") + seg(attachmentId), std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return answer;
}

QCoro::Task<SupportTicket> MessengerRepository::createTicket(Json body)
{
    auto pending = api().post(QStringLiteral("/messenger/tickets"), std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return SupportTicket::fromJson(block(answer, {"ticket", "data"}));
}

QCoro::Task<ApiAck> MessengerRepository::replyTicket(qint64 ticketId, QString message)
{
    Json body{{"message", message.toStdString()}};
    auto pending = api().post(QStringLiteral("/messenger/tickets/") + seg(ticketId) + QStringLiteral("/messages"),
                              std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> MessengerRepository::closeTicket(qint64 ticketId)
{
    auto pending = api().post(QStringLiteral("/messenger/tickets/") + seg(ticketId) + QStringLiteral("/close"));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

} // namespace pv
