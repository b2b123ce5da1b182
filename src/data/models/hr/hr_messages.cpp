#include "data/models/hr/hr_messages.h"

#include "core/json/json_helpers.h"

namespace pv {

HrParticipant HrParticipant::fromJson(const Json &json)
{
    HrParticipant p;
    p.id = asInt(field(json, "id"));
    p.name = asTextOrNull(field(json, "name"));
    p.photoUrl = asTextOrNull(field(json, "photo_url"));
    return p;
}

HrConversation HrConversation::fromJson(const Json &json)
{
    HrConversation c;
    c.id = asInt(field(json, "id"));
    c.type = asText(field(json, "type"), QStringLiteral("shop_employee"));
    c.name = asTextOrNull(field(json, "name"));
    c.imageUrl = asTextOrNull(field(json, "image_url"));
    // `field` gives null for every key of a "last_message" that is not a map.
    const Json &last = field(json, "last_message");
    c.lastMessageText = asTextOrNull(field(last, "text"));
    c.lastMessageAt = asDateTime(field(last, "at"));
    c.lastMessageSenderId = asIntOrNull(field(last, "sender_id"));
    c.unreadCount = asInt(field(json, "unread_count"));
    c.participants = mapList(field(json, "participants"), HrParticipant::fromJson);
    c.updatedAt = asDateTime(field(json, "updated_at"));
    return c;
}

HrMessageAttachment HrMessageAttachment::fromJson(const Json &json)
{
    return HrMessageAttachment{asText(field(json, "name")), asTextOrNull(field(json, "url"))};
}

HrMessage HrMessage::fromJson(const Json &json)
{
    HrMessage m;
    m.id = asInt(field(json, "id"));
    m.sender = HrParticipant::fromJson(asMap(field(json, "sender")));
    m.isMine = asBool(field(json, "is_mine"));
    m.text = asText(field(json, "text"));
    m.attachments = mapList(field(json, "attachments"), HrMessageAttachment::fromJson);
    m.at = asDateTime(field(json, "at"));
    m.readAt = asDateTime(field(json, "read_at"));
    return m;
}

HrThread HrThread::fromJson(const Json &json)
{
    HrThread t;
    t.conversation = HrConversation::fromJson(asMap(field(json, "conversation")));
    t.messages = mapList(field(json, "messages"), HrMessage::fromJson);
    return t;
}

} // namespace pv
