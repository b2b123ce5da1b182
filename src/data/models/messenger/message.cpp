#include "data/models/messenger/message.h"

#include "core/i18n/pv_i18n.h"
#include "data/models/first_present.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

TicketType TicketType::fromJson(const Json &json)
{
    TicketType t;
    t.id = asInt(field(json, "id"));
    t.name = asText(field(json, "name"));
    t.slug = asText(field(json, "slug"));
    t.iconClass = asTextOrNull(field(json, "icon_class"));
    t.description = asTextOrNull(field(json, "description"));
    t.bgColorClass = asTextOrNull(field(json, "bg_color_class"));
    t.textColorClass = asTextOrNull(field(json, "text_color_class"));
    return t;
}

Json TicketType::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["slug"] = jsonText(slug);
    j["icon_class"] = jsonOrNull(iconClass);
    j["description"] = jsonOrNull(description);
    j["bg_color_class"] = jsonOrNull(bgColorClass);
    j["text_color_class"] = jsonOrNull(textColorClass);
    return j;
}

MessageAttachment MessageAttachment::fromJson(const Json &json)
{
    MessageAttachment a;
    a.id = asInt(field(json, "id"));
    a.name = asText(firstOf(json, {"file_name", "name", "filename", "original_name"}), pv::tr(QStringLiteral("Pièce jointe")));
    a.url = asTextOrNull(firstOf(json, {"url", "download_url", "path"}));
    a.mimeType = asTextOrNull(firstOf(json, {"mime_type", "mime"}));
    a.fileType = asTextOrNull(firstOf(json, {"file_type", "type"}));
    const Json &fileSize = field(json, "file_size");
    a.bytes = asInt(fileSize.is_number() ? fileSize : field(json, "bytes"));
    if (const Json &size = field(json, "size"); size.is_string())
        a.size = asTextOrNull(size);
    return a;
}

QString MessageAttachment::extension() const
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

bool MessageAttachment::isImage() const
{
    if (mimeType && mimeType->startsWith(QLatin1String("image/")))
        return true;
    if (fileType == QStringLiteral("image"))
        return true;
    static const QStringList images = {QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
                                       QStringLiteral("gif"),  QStringLiteral("webp"), QStringLiteral("heic"),
                                       QStringLiteral("heif"), QStringLiteral("bmp")};
    return images.contains(extension());
}

bool MessageAttachment::isPdf() const
{
    return mimeType == QStringLiteral("application/pdf") || extension() == QLatin1String("pdf");
}

MessageReply MessageReply::fromJson(const Json &json)
{
    MessageReply r;
    r.id = asInt(field(json, "id"));
    r.message = asText(firstOf(json, {"message", "body"}));
    r.senderName = asTextOrNull(field(json, "sender_name"));
    return r;
}

Json MessageReply::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["message"] = jsonText(message);
    j["sender_name"] = jsonOrNull(senderName);
    return j;
}

Message Message::fromJson(const Json &json)
{
    // The sender block counts only when the first present of "sender" and
    // "user" is a map.
    static const Json none;
    const Json &senderValue = firstOf(json, {"sender", "user"});
    const Json &sender = senderValue.is_object() ? senderValue : none;

    Message m;
    m.id = asInt(field(json, "id"));
    m.conversationId = asIntOrNull(field(json, "conversation_id"));
    m.message = asText(firstOf(json, {"message", "body", "content", "text"}));
    m.senderId = asIntOrNull(firstPresent({field(json, "sender_id"), field(json, "user_id"), field(sender, "id")}));
    m.senderName = asTextOrNull(
        firstPresent({field(json, "sender_name"), field(sender, "name"), field(sender, "display_name")}));
    m.senderAvatar = asTextOrNull(firstPresent({field(json, "sender_avatar"), field(sender, "avatar_url")}));
    m.senderRole = asTextOrNull(firstOf(json, {"sender_role", "role"}));
    m.isMine = asBool(firstOf(json, {"is_mine", "is_me", "mine"}));
    m.type = asTextOrNull(firstOf(json, {"type", "message_type"}));
    m.attachments = asMapList(firstOf(json, {"attachments", "files"}));
    m.createdAt = asDateTime(firstOf(json, {"created_at", "sent_at"}));
    if (auto reply = asMapOrNull(field(json, "reply_to")))
        m.replyTo = MessageReply::fromJson(*reply);
    m.readAt = asDateTime(field(json, "read_at"));
    m.isRead = asBool(firstOf(json, {"is_read", "read"})) || m.readAt.has_value();
    m.isSystem = asBool(field(json, "is_system")) || m.type == QStringLiteral("system");
    m.raw = json;
    return m;
}

Json Message::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["conversation_id"] = jsonOrNull(conversationId);
    j["message"] = jsonText(message);
    j["sender_id"] = jsonOrNull(senderId);
    j["sender_name"] = jsonOrNull(senderName);
    j["sender_avatar"] = jsonOrNull(senderAvatar);
    j["sender_role"] = jsonOrNull(senderRole);
    j["is_mine"] = isMine;
    j["is_read"] = isRead;
    j["type"] = jsonOrNull(type);
    j["attachments"] = attachments;
    j["created_at"] = isoOrNull(createdAt);
    j["reply_to"] = replyTo ? replyTo->toJson() : Json();
    j["read_at"] = isoOrNull(readAt);
    j["is_system"] = isSystem;
    return j;
}

QList<MessageAttachment> Message::files() const
{
    return mapList(attachments, MessageAttachment::fromJson);
}

Message Message::asRetracted() const
{
    Message m = *this;
    m.message = pv::tr(QStringLiteral("Message supprimé"));
    m.attachments = Json::array();
    m.replyTo.reset();
    if (!m.raw.is_object())
        m.raw = RawJson();
    m.raw.edit()["is_deleted"] = true;
    return m;
}

Conversation Conversation::fromJson(const Json &json)
{
    Conversation c;
    c.id = asInt(field(json, "id"));
    const Json &type = field(json, "type");
    c.type = type.is_object() ? QString() : asText(type);
    c.name = asText(firstOf(json, {"name", "title", "subject"}));
    c.avatar = asTextOrNull(firstOf(json, {"avatar", "avatar_url"}));
    c.lastMessage = asTextOrNull(field(json, "last_message"));
    c.lastMessageAt = asDateTime(field(json, "last_message_at"));
    c.unreadCount = asInt(field(json, "unread_count"));
    c.updatedAt = asDateTime(field(json, "updated_at"));
    c.ticketNumber = asTextOrNull(field(json, "ticket_number"));
    c.status = asTextOrNull(field(json, "status"));
    c.priority = asTextOrNull(field(json, "priority"));
    c.subject = asTextOrNull(field(json, "subject"));
    if (auto ticketType = asMapOrNull(firstOf(json, {"ticket_type", "type_detail"})))
        c.ticketType = TicketType::fromJson(*ticketType);
    c.isGroup = asBool(field(json, "is_group")) || c.type == QLatin1String("group");
    c.isArchived = asBool(firstOf(json, {"is_archived", "archived"}));
    c.participants = asMapList(firstOf(json, {"participants", "members"}));
    c.color = asTextOrNull(field(json, "color"));
    c.contactColor = asTextOrNull(field(json, "contact_color"));
    c.isFiduciary = asBool(field(json, "is_fiduciary")) || c.type == QLatin1String("fiduciary");
    c.membersCount = asInt(field(json, "members_count"));
    c.description = asTextOrNull(field(json, "description"));
    c.otherUserId = asIntOrNull(field(json, "other_user_id"));
    c.blockedByMe = asBool(field(json, "blocked_by_me"));
    c.isWebsite = asBool(field(json, "is_website")) || c.type == QLatin1String("website");
    c.raw = json;
    return c;
}

Json Conversation::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["type"] = jsonText(type);
    j["name"] = jsonText(name);
    j["avatar"] = jsonOrNull(avatar);
    j["last_message"] = jsonOrNull(lastMessage);
    j["last_message_at"] = isoOrNull(lastMessageAt);
    j["unread_count"] = unreadCount;
    j["updated_at"] = isoOrNull(updatedAt);
    j["ticket_number"] = jsonOrNull(ticketNumber);
    j["status"] = jsonOrNull(status);
    j["priority"] = jsonOrNull(priority);
    j["subject"] = jsonOrNull(subject);
    j["ticket_type"] = ticketType ? ticketType->toJson() : Json();
    j["is_group"] = isGroup;
    j["is_archived"] = isArchived;
    j["participants"] = participants;
    j["color"] = jsonOrNull(color);
    j["contact_color"] = jsonOrNull(contactColor);
    j["is_fiduciary"] = isFiduciary;
    j["members_count"] = membersCount;
    j["description"] = jsonOrNull(description);
    j["other_user_id"] = jsonOrNull(otherUserId);
    j["blocked_by_me"] = blockedByMe;
    j["is_website"] = isWebsite;
    return j;
}

bool Conversation::isTicket() const
{
    return type == QLatin1String("ticket") || ticketNumber.has_value();
}

bool Conversation::isDirect() const
{
    return !isTicket() && !isGroup;
}

std::optional<QString> Conversation::channel() const
{
    if (auto value = asTextOrNull(field(raw, "channel")))
        return value;
    if (isWebsite)
        return QStringLiteral("website");
    return std::nullopt;
}

std::optional<QString> Conversation::siteHost() const
{
    return asTextOrNull(field(raw, "site_host"));
}

std::optional<QString> Conversation::siteIcon() const
{
    return asTextOrNull(field(raw, "site_icon"));
}

std::optional<QString> Conversation::countryCode() const
{
    return asTextOrNull(field(raw, "country_code"));
}

std::optional<QString> Conversation::avatarName() const
{
    return asTextOrNull(field(raw, "avatar_name"));
}

bool Conversation::isCustomerVisitor() const
{
    return asTextOrNull(field(raw, "avatar_kind")) == QStringLiteral("customer");
}

Conversation Conversation::copyWith() const
{
    Conversation c = *this;
    c.unreadCount = 0;
    return c;
}

ConversationThread ConversationThread::fromJson(const Json &json)
{
    ConversationThread t;
    const Json block = asMap(field(json, "conversation"));
    if (field(json, "conversation").is_object())
        t.conversation = Conversation::fromJson(block);
    t.messages = mapList(firstPresent({field(json, "messages"), field(block, "messages"), field(json, "data")}),
                         Message::fromJson);
    const Json &pagination = firstPresent({field(json, "pagination"), field(block, "pagination")});
    t.hasMore = asBool(field(pagination, "has_more"));
    return t;
}

Json ConversationThread::toJson() const
{
    Json j = Json::object();
    j["conversation"] = conversation ? conversation->toJson() : Json();
    j["messages"] = jsonList(messages);
    return j;
}

QList<qint64> MessengerPoll::deletedIds() const
{
    return asIntList(field(raw, "deleted_ids"));
}

MessengerPoll MessengerPoll::fromJson(const Json &json)
{
    MessengerPoll p;
    p.items = mapList(field(json, "items"), Conversation::fromJson);
    p.typingUsers = asMapList(field(json, "typing_users"));
    p.lastReadAt = asDateTime(field(json, "last_read_at"));
    p.messages = mapList(field(json, "messages"), Message::fromJson);
    p.full = asBool(field(json, "full"));
    p.unreadCount = asInt(field(json, "unread_count"));
    p.timestamp = asDateTime(field(json, "timestamp"));
    p.raw = json;
    return p;
}

Json MessengerPoll::toJson() const
{
    Json j = Json::object();
    j["items"] = jsonList(items);
    j["messages"] = jsonList(messages);
    j["full"] = full;
    j["unread_count"] = unreadCount;
    j["timestamp"] = isoOrNull(timestamp);
    return j;
}

MessageSearchHit MessageSearchHit::fromJson(const Json &json)
{
    MessageSearchHit h;
    h.id = asInt(field(json, "id"));
    h.message = asText(firstOf(json, {"message", "body"}));
    h.senderName = asTextOrNull(field(json, "sender_name"));
    h.createdAt = asDateTime(field(json, "created_at"));
    return h;
}

Json MessageSearchHit::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["message"] = jsonText(message);
    j["sender_name"] = jsonOrNull(senderName);
    j["created_at"] = isoOrNull(createdAt);
    return j;
}

} // namespace pv
