#pragma once

#include "data/models/messenger/message.h"
#include "data/models/messenger/messenger_support.h"
#include "data/repositories/base_repository.h"

#include <QDateTime>

#include <functional>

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

    // ---- Writes and searches ------------------------------------------------
    // The sent message, from "message" else "data"; none when the answer has
    // neither (the send still succeeded).
    QCoro::Task<std::optional<Message>> sendMessage(qint64 conversationId, QString text,
                                                    std::optional<qint64> replyToId = std::nullopt);
    QCoro::Task<std::optional<Message>> sendFiles(qint64 conversationId, std::optional<ApiCancel> cancel,
                                                  std::optional<QString> caption, QList<ApiUploadFile> files,
                                                  std::function<void(qint64, qint64)> onProgress,
                                                  std::optional<qint64> replyToId = std::nullopt);
    QCoro::Task<ApiAck> deleteMessage(qint64 messageId);
    QCoro::Task<QList<MessageSearchHit>> searchMessages(qint64 conversationId, QString search);
    QCoro::Task<QList<MessengerContact>> searchUsers(QString search);
    QCoro::Task<Conversation> openConversation(qint64 userId);
    // The group form's body ("name", "description", "member_ids").
    QCoro::Task<Conversation> createGroup(Json body);
    QCoro::Task<ApiAck> archiveGroup(qint64 groupId);
    QCoro::Task<ApiAck> unarchiveGroup(qint64 groupId);
    QCoro::Task<ApiAck> setContactColor(qint64 contactId, QString color);
    QCoro::Task<ApiAck> blockUser(qint64 userId);
    QCoro::Task<ApiAck> unblockUser(qint64 userId);
    QCoro::Task<ApiAck> reportUser(QString comment, std::optional<qint64> conversationId,
                                   std::optional<QString> reason, qint64 userId);
    QCoro::Task<ApiAck> reportMessage(QString comment, std::optional<qint64> conversationId, qint64 messageId,
                                      std::optional<QString> reason);
    QCoro::Task<Json> correctFiling(qint64 attachmentId, QString classText);
    QCoro::Task<SupportTicket> createTicket(Json body);
    QCoro::Task<ApiAck> replyTicket(qint64 ticketId, QString text);
    QCoro::Task<ApiAck> closeTicket(qint64 ticketId);

    // A report comment: trimmed, none when empty, cut to its first 1000
    // characters (never inside a character).
    static std::optional<QString> _comment(const QString &comment);
    // The message of a send answer.
    static std::optional<Message> _sent(const Json &answer);
    // The group conversation of a creation answer.
    static Conversation _group(const Json &answer, const Json &body);

    // A polling cursor: the instant in UTC as ISO-8601 text with the "Z" mark.
    static QString cursorText(const QDateTime &time);
};

} // namespace pv
