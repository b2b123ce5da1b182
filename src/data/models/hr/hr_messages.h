#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

struct HrParticipant
{
    qint64 id = 0;
    std::optional<QString> name;
    std::optional<QString> photoUrl;

    static HrParticipant fromJson(const Json &json);
};

// One HR conversation as listed, with a summary of its last message.
struct HrConversation
{
    qint64 id = 0;
    QString type = QStringLiteral("shop_employee");
    std::optional<QString> name;
    std::optional<QString> imageUrl;
    std::optional<QString> lastMessageText;
    std::optional<QDateTime> lastMessageAt;
    std::optional<qint64> lastMessageSenderId;
    qint64 unreadCount = 0;
    QList<HrParticipant> participants;
    std::optional<QDateTime> updatedAt;

    static HrConversation fromJson(const Json &json);
};

struct HrMessageAttachment
{
    QString name;
    std::optional<QString> url;

    static HrMessageAttachment fromJson(const Json &json);
};

struct HrMessage
{
    qint64 id = 0;
    HrParticipant sender;
    bool isMine = false;
    QString text;
    QList<HrMessageAttachment> attachments;
    std::optional<QDateTime> at;
    std::optional<QDateTime> readAt;

    static HrMessage fromJson(const Json &json);
};

// One conversation with its messages, oldest first.
struct HrThread
{
    HrConversation conversation;
    QList<HrMessage> messages;

    static HrThread fromJson(const Json &json);
};

} // namespace pv
