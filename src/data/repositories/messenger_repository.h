#pragma once

#include "data/models/messenger/message.h"
#include "data/models/messenger/messenger_support.h"
#include "data/repositories/base_repository.h"

#include <QDateTime>

namespace pv {

// The messenger: inbox and its polling, conversations, contacts, shared files,
// blocked users and support tickets. Inbox answers feed the process-wide
// messenger state and the running unread counters.
class MessengerRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<QList<Conversation>> inbox(bool archived);
    QCoro::Task<MessengerPoll> poll(std::optional<QDateTime> since);
    QCoro::Task<ConversationThread> thread(qint64 conversationId, std::optional<qint64> offset = std::nullopt);
    QCoro::Task<MessengerPoll> pollConversation(qint64 conversationId, std::optional<qint64> after,
                                                std::optional<QDateTime> since);
    QCoro::Task<ApiAck> markRead(qint64 conversationId);
    QCoro::Task<ApiAck> typing(qint64 conversationId);
    QCoro::Task<ApiAck> leaveGroup(qint64 groupId);
    QCoro::Task<Json> searchContext(qint64 conversationId, std::optional<qint64> messageId);
    QCoro::Task<QList<MessengerContact>> contacts();
    QCoro::Task<Paginated<SharedFile>> files(qint64 conversationId, std::optional<QString> kind);
    QCoro::Task<Json> filings(QList<qint64> attachmentIds);
    QCoro::Task<QList<BlockedUser>> fetchBlockedUsers();
    QCoro::Task<QList<SupportTicket>> tickets();
    QCoro::Task<SupportTicket> ticket(qint64 id);
    QCoro::Task<MessengerPoll> pollTicket(qint64 id, std::optional<qint64> after);
    QCoro::Task<QList<TicketType>> ticketTypes();
    QCoro::Task<SupportInfo> supportInfo();

    // A polling cursor: the instant in UTC as ISO-8601 text with the "Z" mark.
    static QString cursorText(const QDateTime &time);
};

} // namespace pv
