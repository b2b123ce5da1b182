#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

// The type of a support ticket.
struct TicketType
{
    qint64 id = 0;
    QString name;
    QString slug;
    std::optional<QString> iconClass;
    std::optional<QString> description;
    std::optional<QString> bgColorClass;
    std::optional<QString> textColorClass;

    static TicketType fromJson(const Json &json);
    Json toJson() const;
};

// One file attached to a message.
struct MessageAttachment
{
    qint64 id = 0;
    QString name;
    std::optional<QString> url;
    std::optional<QString> mimeType;
    std::optional<QString> fileType;
    qint64 bytes = 0;
    // A size already formatted for display by the server.
    std::optional<QString> size;

    QString extension() const;
    bool isImage() const;
    bool isPdf() const;

    static MessageAttachment fromJson(const Json &json);
};

// The message that a message answers.
struct MessageReply
{
    qint64 id = 0;
    QString message;
    std::optional<QString> senderName;

    static MessageReply fromJson(const Json &json);
    Json toJson() const;
};

// One message of a conversation or of a support ticket.
struct Message
{
    qint64 id = 0;
    std::optional<qint64> conversationId;
    QString message;
    std::optional<qint64> senderId;
    std::optional<QString> senderName;
    std::optional<QString> senderAvatar;
    std::optional<QString> senderRole;
    bool isMine = false;
    bool isRead = false;
    std::optional<QString> type;
    Json attachments = Json::array();
    std::optional<QDateTime> createdAt;
    std::optional<MessageReply> replyTo;
    std::optional<QDateTime> readAt;
    bool isSystem = false;
    RawJson raw;

    QList<MessageAttachment> files() const;
    // The message shown as deleted; its raw map is a marked copy.
    Message asRetracted() const;

    static Message fromJson(const Json &json);
    Json toJson() const;
};

// One entry of the messenger inbox (direct, group, fiduciary, website chat or ticket).
struct Conversation
{
    qint64 id = 0;
    QString type;
    QString name;
    std::optional<QString> avatar;
    std::optional<QString> lastMessage;
    std::optional<QDateTime> lastMessageAt;
    qint64 unreadCount = 0;
    std::optional<QDateTime> updatedAt;
    std::optional<QString> ticketNumber;
    std::optional<QString> status;
    std::optional<QString> priority;
    std::optional<QString> subject;
    std::optional<TicketType> ticketType;
    bool isGroup = false;
    bool isArchived = false;
    Json participants = Json::array();
    std::optional<QString> color;
    std::optional<QString> contactColor;
    bool isFiduciary = false;
    qint64 membersCount = 0;
    std::optional<QString> description;
    std::optional<qint64> otherUserId;
    bool blockedByMe = false;
    bool isWebsite = false;
    RawJson raw;

    bool isTicket() const;
    bool isDirect() const;
    std::optional<QString> channel() const;
    std::optional<QString> siteHost() const;
    std::optional<QString> siteIcon() const;
    std::optional<QString> countryCode() const;
    std::optional<QString> avatarName() const;
    bool isCustomerVisitor() const;
    // The same conversation shown as read.
    Conversation copyWith() const;

    static Conversation fromJson(const Json &json);
    Json toJson() const;
};

// The answer of opening a conversation: the conversation and a page of messages.
struct ConversationThread
{
    std::optional<Conversation> conversation;
    QList<Message> messages;
    bool hasMore = false;

    static ConversationThread fromJson(const Json &json);
    Json toJson() const;
};

// The answer of an inbox, conversation or ticket poll.
struct MessengerPoll
{
    QList<Conversation> items;
    Json typingUsers = Json::array();
    std::optional<QDateTime> lastReadAt;
    QList<Message> messages;
    bool full = false;
    qint64 unreadCount = 0;
    std::optional<QDateTime> timestamp;
    RawJson raw;

    QList<qint64> deletedIds() const;

    static MessengerPoll fromJson(const Json &json);
    Json toJson() const;
};

// One message found by a search inside a conversation.
struct MessageSearchHit
{
    qint64 id = 0;
    QString message;
    std::optional<QString> senderName;
    std::optional<QDateTime> createdAt;

    static MessageSearchHit fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
