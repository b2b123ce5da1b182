#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/messenger/message.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

// One support ticket of the user, with its messages when read alone.
struct SupportTicket
{
    qint64 id = 0;
    std::optional<QString> ticketNumber;
    QString subject;
    QString status;
    std::optional<QString> priority;
    qint64 unreadCount = 0;
    std::optional<TicketType> type;
    std::optional<QString> lastMessage;
    std::optional<QString> lastMessageRole;
    QList<Message> messages;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    RawJson raw;

    bool isClosed() const { return status == QLatin1String("closed"); }

    static SupportTicket fromJson(const Json &json);
    Json toJson() const;
};

// What the support screens show about the support desk and the user.
struct SupportInfo
{
    bool isAdmin = false;
    bool hasAiSupport = false;
    bool aiEnabled = false;
    bool isWithinHours = true;
    std::optional<QString> statusMessage;
    std::optional<QString> supportEmail;
    std::optional<QString> supportPhone;
    std::optional<QString> supportPhoneDisplay;
    std::optional<QString> supportCode;
    qint64 dailyUsed = 0;
    std::optional<qint64> dailyLimit;
    qint64 monthlyUsed = 0;
    std::optional<qint64> monthlyLimit;
    RawJson raw;

    static SupportInfo fromJson(const Json &json);
    Json toJson() const;
};

// A person to whom the user can write.
struct MessengerContact
{
    qint64 id = 0;
    std::optional<qint64> userId;
    std::optional<qint64> relationshipId;
    QString name;
    std::optional<QString> email;
    std::optional<QString> avatarUrl;
    std::optional<QString> color;
    std::optional<QString> company;
    bool isOnline = false;
    std::optional<qint64> conversationId;

    static MessengerContact fromJson(const Json &json);
    Json toJson() const;
};

// A file shared in the user's conversations.
struct SharedFile
{
    qint64 id = 0;
    QString fileName;
    std::optional<QString> fileType;
    qint64 fileSize = 0;
    std::optional<QString> url;
    std::optional<QString> mimeType;
    std::optional<QString> conversationName;
    std::optional<QString> senderName;
    std::optional<QDateTime> createdAt;

    MessageAttachment attachment() const;
    bool isImage() const { return attachment().isImage(); }

    static SharedFile fromJson(const Json &json);
    Json toJson() const;
};

// A user blocked by the signed-in user.
struct BlockedUser
{
    qint64 userId = 0;
    QString name;
    std::optional<QString> avatar;
    std::optional<QDateTime> blockedAt;

    static BlockedUser fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
