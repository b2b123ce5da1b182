#include "data/models/messenger/message.h"

#include <gtest/gtest.h>

using pv::Json;

namespace {

pv::Conversation conversation(const char *json)
{
    return pv::Conversation::fromJson(Json::parse(json));
}

} // namespace

TEST(Conversation, KindsFromTypeAndFlags)
{
    struct Case { const char *json; const char *type; bool ticket; bool group; bool direct; bool website; bool fiduciary; };
    const Case cases[] = {
        {R"({"type": {"kind": "group"}})", "", false, false, true, false, false},
        {R"({"ticket_number": "T-1"})", "", true, false, false, false, false},
        {R"({"type": "ticket"})", "ticket", true, false, false, false, false},
        {R"({"type": "group"})", "group", false, true, false, false, false},
        {R"({"is_group": "1", "type": "direct"})", "direct", false, true, false, false, false},
        {R"({"type": "website"})", "website", false, false, true, true, false},
        {R"({"type": "fiduciary"})", "fiduciary", false, false, true, false, true},
        {R"({"is_website": true, "is_fiduciary": 1})", "", false, false, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto conv = conversation(c.json);
        EXPECT_EQ(conv.type, c.type);
        EXPECT_EQ(conv.isTicket(), c.ticket);
        EXPECT_EQ(conv.isGroup, c.group);
        EXPECT_EQ(conv.isDirect(), c.direct);
        EXPECT_EQ(conv.isWebsite, c.website);
        EXPECT_EQ(conv.isFiduciary, c.fiduciary);
    }
}

TEST(Conversation, NameKeysAndRawGetters)
{
    EXPECT_EQ(conversation(R"({"title": "Équipe"})").name, "Équipe");
    const auto subject = conversation(R"({"name": null, "subject": "Facture"})");
    EXPECT_EQ(subject.name, "Facture");
    EXPECT_EQ(subject.subject, "Facture");
    EXPECT_EQ(conversation(R"({"name": "", "title": "T"})").name, "");
    // A present value of the wrong kind does not fall through to the next key.
    EXPECT_FALSE(conversation(R"({"ticket_type": "x", "type_detail": {"id": 2}})").ticketType.has_value());
    EXPECT_EQ(conversation(R"({"type_detail": {"id": 2, "name": "Bug"}})").ticketType->name, "Bug");

    const auto web = conversation(R"({"is_website": true, "site_host": "shop.be", "avatar_kind": "customer",
                                      "country_code": "", "avatar_name": "Renard"})");
    EXPECT_EQ(web.channel(), "website");
    EXPECT_EQ(web.siteHost(), "shop.be");
    EXPECT_TRUE(web.isCustomerVisitor());
    EXPECT_FALSE(web.countryCode().has_value());
    EXPECT_EQ(web.avatarName(), "Renard");
    EXPECT_EQ(conversation(R"({"channel": "whatsapp", "is_website": true})").channel(), "whatsapp");
    EXPECT_FALSE(conversation(R"({})").channel().has_value());
}

TEST(Conversation, WriteBackAndCopy)
{
    const auto conv = conversation(R"({"id": "3", "type": "group", "title": "Compta", "unread_count": 4,
        "last_message_at": "2025-03-01T10:00:00Z", "members": [{"id": 1}, "x"], "extra": 1})");
    EXPECT_EQ(conv.toJson().dump(),
              R"({"id":3,"type":"group","name":"Compta","avatar":null,"last_message":null,)"
              R"("last_message_at":"2025-03-01T10:00:00.000Z","unread_count":4,"updated_at":null,"ticket_number":null,)"
              R"("status":null,"priority":null,"subject":null,"ticket_type":null,"is_group":true,"is_archived":false,)"
              R"("participants":[{"id":1}],"color":null,"contact_color":null,"is_fiduciary":false,"members_count":0,)"
              R"("description":null,"other_user_id":null,"blocked_by_me":false,"is_website":false})");
    const auto read = conv.copyWith();
    EXPECT_EQ(read.unreadCount, 0);
    EXPECT_EQ(read.name, "Compta");
    EXPECT_EQ(read.raw, conv.raw);
    EXPECT_EQ(conv.unreadCount, 4);
}

TEST(Message, SenderReadStateAndRetraction)
{
    const auto fromBlock = pv::Message::fromJson(Json::parse(R"({"id": 9, "body": "Bonjour",
        "user": {"id": 4, "display_name": "Léa", "avatar_url": "a.png"}, "is_read": false, "read_at": "2025-01-01 10:00",
        "message_type": "system", "reply_to": {"id": 2, "body": "Hey"}, "files": [{"name": "x.pdf"}]})"));
    EXPECT_EQ(fromBlock.message, "Bonjour");
    EXPECT_EQ(fromBlock.senderId, 4);
    EXPECT_EQ(fromBlock.senderName, "Léa");
    EXPECT_EQ(fromBlock.senderAvatar, "a.png");
    EXPECT_TRUE(fromBlock.isRead);
    EXPECT_TRUE(fromBlock.isSystem);
    ASSERT_TRUE(fromBlock.replyTo.has_value());
    EXPECT_EQ(fromBlock.replyTo->message, "Hey");
    ASSERT_EQ(fromBlock.files().size(), 1);
    EXPECT_TRUE(fromBlock.files()[0].isPdf());

    // "sender" is present but not a map: the block is none, "user" is not consulted.
    const auto textSender = pv::Message::fromJson(Json::parse(R"({"sender": "Léa", "user": {"id": 4, "name": "X"}})"));
    EXPECT_FALSE(textSender.senderId.has_value());
    EXPECT_FALSE(textSender.senderName.has_value());
    EXPECT_FALSE(textSender.isRead);

    const auto retracted = fromBlock.asRetracted();
    EXPECT_EQ(retracted.message, "Message supprimé");
    EXPECT_EQ(retracted.id, 9);
    EXPECT_EQ(retracted.senderId, 4);
    EXPECT_EQ(retracted.readAt, fromBlock.readAt);
    EXPECT_TRUE(retracted.files().isEmpty());
    EXPECT_FALSE(retracted.replyTo.has_value());
    EXPECT_EQ(retracted.raw["is_deleted"], true);
    EXPECT_FALSE(fromBlock.raw.contains("is_deleted"));
    EXPECT_EQ(retracted.raw["body"], "Bonjour");
}

TEST(Message, WriteBack)
{
    const auto m = pv::Message::fromJson(Json::parse(R"({"id": 1, "content": "ok", "sender_id": "2", "mine": 1,
        "created_at": "2025-03-01T10:00:00Z", "reply_to": "no"})"));
    EXPECT_EQ(m.toJson().dump(),
              R"({"id":1,"conversation_id":null,"message":"ok","sender_id":2,"sender_name":null,"sender_avatar":null,)"
              R"("sender_role":null,"is_mine":true,"is_read":false,"type":null,"attachments":[],)"
              R"("created_at":"2025-03-01T10:00:00.000Z","reply_to":null,"read_at":null,"is_system":false})");
}

TEST(MessageAttachment, KindAndSize)
{
    struct Case { const char *json; const char *name; const char *ext; bool image; bool pdf; qint64 bytes; bool hasSize; };
    const Case cases[] = {
        {R"({"name": "rapport.PDF"})", "rapport.PDF", "pdf", false, true, 0, false},
        {R"({"name": "photo", "mime_type": "image/png"})", "photo", "", true, false, 0, false},
        {R"({})", "Pièce jointe", "", false, false, 0, false},
        {R"({"filename": "a.HEIC", "file_size": "1200", "bytes": 900})", "a.HEIC", "heic", true, false, 900, false},
        {R"({"original_name": "b", "file_size": 1200, "size": 1200})", "b", "", false, false, 1200, false},
        {R"({"file_name": "c", "type": "image", "size": "1,2 Mo", "mime": "application/pdf"})", "c", "", true, true, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto a = pv::MessageAttachment::fromJson(Json::parse(c.json));
        EXPECT_EQ(a.name, QString::fromUtf8(c.name));
        EXPECT_EQ(a.extension(), c.ext);
        EXPECT_EQ(a.isImage(), c.image);
        EXPECT_EQ(a.isPdf(), c.pdf);
        EXPECT_EQ(a.bytes, c.bytes);
        EXPECT_EQ(a.size.has_value(), c.hasSize);
    }
}

TEST(MessengerPoll, DeletedIdsAndWriteBack)
{
    const auto poll = pv::MessengerPoll::fromJson(Json::parse(R"({"deleted_ids": [3, "4", "x"], "full": "true",
        "items": [{"id": 1}], "unread_count": "2", "typing_users": [{"id": 5}], "timestamp": "2025-03-01T10:00:00Z"})"));
    EXPECT_EQ(poll.deletedIds(), (QList<qint64>{3, 4, 0}));
    EXPECT_TRUE(poll.full);
    EXPECT_EQ(poll.typingUsers.size(), 1u);
    const Json written = poll.toJson();
    EXPECT_EQ(written.size(), 5u);
    EXPECT_EQ(written["timestamp"], "2025-03-01T10:00:00.000Z");
    EXPECT_EQ(written["unread_count"], 2);
    EXPECT_TRUE(pv::MessengerPoll::fromJson(Json::parse(R"({"deleted_ids": "3"})")).deletedIds().isEmpty());
}

TEST(ConversationThread, MessageSourcesAndPaging)
{
    const auto plain = pv::ConversationThread::fromJson(Json::parse(R"({"data": [{"id": 1}, {"id": 2}]})"));
    EXPECT_FALSE(plain.conversation.has_value());
    EXPECT_EQ(plain.messages.size(), 2);
    EXPECT_FALSE(plain.hasMore);
    EXPECT_EQ(plain.toJson()["conversation"], nullptr);

    const auto nested = pv::ConversationThread::fromJson(Json::parse(R"({"conversation": {"id": 7,
        "messages": [{"id": 1}], "pagination": {"has_more": true}}, "data": [{"id": 5}, {"id": 6}]})"));
    ASSERT_TRUE(nested.conversation.has_value());
    EXPECT_EQ(nested.conversation->id, 7);
    EXPECT_EQ(nested.messages.size(), 1);
    EXPECT_TRUE(nested.hasMore);

    const auto top = pv::ConversationThread::fromJson(Json::parse(R"({"conversation": {"pagination": {"has_more": true}},
        "pagination": {"has_more": false}, "messages": []})"));
    EXPECT_FALSE(top.hasMore);
    EXPECT_TRUE(top.messages.isEmpty());

    EXPECT_EQ(pv::MessageSearchHit::fromJson(Json::parse(R"({"id": 2, "body": "x"})")).toJson().dump(),
              R"({"id":2,"message":"x","sender_name":null,"created_at":null})");
}
