#include "data/models/messenger/messenger_support.h"

#include "core/i18n/pv_i18n.h"
#include "data/models/first_present.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

namespace {

Json usageJson(qint64 used, const std::optional<qint64> &limit)
{
    Json j = Json::object();
    j["used"] = used;
    j["limit"] = jsonOrNull(limit);
    return j;
}

} // namespace

SupportTicket SupportTicket::fromJson(const Json &json)
{
    SupportTicket t;
    t.id = asInt(field(json, "id"));
    t.ticketNumber = asTextOrNull(field(json, "ticket_number"));
    t.subject = asText(field(json, "subject"));
    t.status = asText(field(json, "status"));
    t.priority = asTextOrNull(field(json, "priority"));
    t.unreadCount = asInt(field(json, "unread_count"));
    if (auto type = asMapOrNull(firstOf(json, {"type", "ticket_type"})))
        t.type = TicketType::fromJson(*type);
    t.lastMessage = asTextOrNull(field(json, "last_message"));
    t.lastMessageRole = asTextOrNull(field(json, "last_message_role"));
    t.messages = mapList(field(json, "messages"), Message::fromJson);
    t.createdAt = asDateTime(field(json, "created_at"));
    t.updatedAt = asDateTime(field(json, "updated_at"));
    t.raw = json;
    return t;
}

Json SupportTicket::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["ticket_number"] = jsonOrNull(ticketNumber);
    j["subject"] = jsonText(subject);
    j["status"] = jsonText(status);
    j["priority"] = jsonOrNull(priority);
    j["unread_count"] = unreadCount;
    j["type"] = type ? type->toJson() : Json();
    j["last_message"] = jsonOrNull(lastMessage);
    j["last_message_role"] = jsonOrNull(lastMessageRole);
    j["messages"] = jsonList(messages);
    j["created_at"] = isoOrNull(createdAt);
    j["updated_at"] = isoOrNull(updatedAt);
    return j;
}

SupportInfo SupportInfo::fromJson(const Json &json)
{
    const Json usage = asMap(field(json, "usage_stats"));
    const Json daily = asMap(field(usage, "daily"));
    const Json monthly = asMap(field(usage, "monthly"));
    SupportInfo s;
    s.isAdmin = asBool(field(json, "is_admin"));
    s.hasAiSupport = asBool(field(json, "has_ai_support"));
    s.aiEnabled = asBool(field(json, "ai_enabled"));
    s.isWithinHours = asBool(field(json, "is_within_hours"), true);
    s.statusMessage = asTextOrNull(field(json, "status_message"));
    s.supportEmail = asTextOrNull(field(json, "support_email"));
    s.supportPhone = asTextOrNull(field(json, "support_phone"));
    s.supportPhoneDisplay = asTextOrNull(field(json, "support_phone_display"));
    s.supportCode = asTextOrNull(field(json, "support_code"));
    s.dailyUsed = asInt(field(daily, "used"));
    s.dailyLimit = asIntOrNull(field(daily, "limit"));
    s.monthlyUsed = asInt(field(monthly, "used"));
    s.monthlyLimit = asIntOrNull(field(monthly, "limit"));
    s.raw = json;
    return s;
}

Json SupportInfo::toJson() const
{
    Json usage = Json::object();
    usage["daily"] = usageJson(dailyUsed, dailyLimit);
    usage["monthly"] = usageJson(monthlyUsed, monthlyLimit);
    Json j = Json::object();
    j["is_admin"] = isAdmin;
    j["has_ai_support"] = hasAiSupport;
    j["ai_enabled"] = aiEnabled;
    j["is_within_hours"] = isWithinHours;
    j["status_message"] = jsonOrNull(statusMessage);
    j["support_email"] = jsonOrNull(supportEmail);
    j["support_phone"] = jsonOrNull(supportPhone);
    j["support_phone_display"] = jsonOrNull(supportPhoneDisplay);
    j["support_code"] = jsonOrNull(supportCode);
    j["usage_stats"] = std::move(usage);
    return j;
}

MessengerContact MessengerContact::fromJson(const Json &json)
{
    static const Json none;
    const Json &userValue = field(json, "user");
    const Json &user = userValue.is_object() ? userValue : none;

    MessengerContact c;
    c.id = asInt(firstPresent({field(json, "id"), field(user, "id")}));
    c.userId = asIntOrNull(firstPresent({field(json, "user_id"), field(user, "id")}));
    c.relationshipId = asIntOrNull(firstOf(json, {"relationship_id", "relation_id"}));
    const Json &name = firstPresent({field(json, "name"), field(json, "display_name"), field(user, "name")});
    if (!name.is_null()) {
        c.name = asText(name);
    } else {
        const QString first = asText(firstPresent({field(json, "first_name"), field(user, "first_name")}));
        const QString last = asText(firstPresent({field(json, "last_name"), field(user, "last_name")}));
        c.name = (first + QLatin1Char(' ') + last).trimmed();
    }
    c.email = asTextOrNull(firstPresent({field(json, "email"), field(user, "email")}));
    c.avatarUrl = asTextOrNull(firstPresent({field(json, "avatar_url"), field(json, "avatar"), field(user, "avatar_url")}));
    c.color = asTextOrNull(field(json, "color"));
    c.company = asTextOrNull(firstOf(json, {"company", "shop_name"}));
    c.isOnline = asBool(firstOf(json, {"is_online", "online"}));
    c.conversationId = asIntOrNull(field(json, "conversation_id"));
    return c;
}

Json MessengerContact::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["user_id"] = jsonOrNull(userId);
    j["relationship_id"] = jsonOrNull(relationshipId);
    j["name"] = jsonText(name);
    j["email"] = jsonOrNull(email);
    j["avatar_url"] = jsonOrNull(avatarUrl);
    j["color"] = jsonOrNull(color);
    j["company"] = jsonOrNull(company);
    j["is_online"] = isOnline;
    j["conversation_id"] = jsonOrNull(conversationId);
    return j;
}

SharedFile SharedFile::fromJson(const Json &json)
{
    SharedFile f;
    f.id = asInt(field(json, "id"));
    f.fileName = asText(firstOf(json, {"file_name", "name", "original_name"}), pv::tr(QStringLiteral("Fichier")));
    f.fileType = asTextOrNull(firstOf(json, {"file_type", "type"}));
    f.fileSize = asInt(firstOf(json, {"file_size", "bytes"}));
    f.url = asTextOrNull(firstOf(json, {"url", "download_url"}));
    f.mimeType = asTextOrNull(field(json, "mime_type"));
    f.conversationName = asTextOrNull(field(json, "conversation_name"));
    f.senderName = asTextOrNull(field(json, "sender_name"));
    f.createdAt = asDateTime(field(json, "created_at"));
    return f;
}

Json SharedFile::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["file_name"] = jsonText(fileName);
    j["file_type"] = jsonOrNull(fileType);
    j["file_size"] = fileSize;
    j["url"] = jsonOrNull(url);
    j["mime_type"] = jsonOrNull(mimeType);
    j["conversation_name"] = jsonOrNull(conversationName);
    j["sender_name"] = jsonOrNull(senderName);
    j["created_at"] = isoOrNull(createdAt);
    return j;
}

MessageAttachment SharedFile::attachment() const
{
    MessageAttachment a;
    a.id = id;
    a.name = fileName;
    a.url = url;
    a.mimeType = mimeType;
    a.fileType = fileType;
    a.bytes = fileSize;
    return a;
}

BlockedUser BlockedUser::fromJson(const Json &json)
{
    BlockedUser b;
    b.userId = asInt(firstOf(json, {"user_id", "id"}));
    b.name = asText(field(json, "name"));
    b.avatar = asTextOrNull(firstOf(json, {"avatar", "avatar_url"}));
    b.blockedAt = asDateTime(field(json, "blocked_at"));
    return b;
}

Json BlockedUser::toJson() const
{
    Json j = Json::object();
    j["user_id"] = userId;
    j["name"] = jsonText(name);
    j["avatar"] = jsonOrNull(avatar);
    j["blocked_at"] = isoOrNull(blockedAt);
    return j;
}

} // namespace pv
