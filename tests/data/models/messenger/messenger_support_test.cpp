#include "data/models/messenger/messenger_support.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(SupportTicket, TypeOnlyFromAMap)
{
    EXPECT_FALSE(pv::SupportTicket::fromJson(Json::parse(R"({"type": "bug", "ticket_type": {"id": 1}})")).type.has_value());
    const auto t = pv::SupportTicket::fromJson(Json::parse(R"({"id": 3, "ticket_type": {"id": 1, "slug": "bug"},
        "status": "closed", "messages": [{"id": 1, "text": "Bonjour"}]})"));
    ASSERT_TRUE(t.type.has_value());
    EXPECT_EQ(t.type->slug, "bug");
    EXPECT_TRUE(t.isClosed());
    EXPECT_EQ(t.toJson().dump(),
              R"({"id":3,"ticket_number":null,"subject":"","status":"closed","priority":null,"unread_count":0,)"
              R"("type":{"id":1,"name":"","slug":"bug","icon_class":null,"description":null,"bg_color_class":null,)"
              R"("text_color_class":null},"last_message":null,"last_message_role":null,"messages":[)" +
                  t.messages[0].toJson().dump() + R"(],"created_at":null,"updated_at":null})");
}

TEST(SupportInfo, HoursAndUsage)
{
    const auto empty = pv::SupportInfo::fromJson(Json::object());
    EXPECT_TRUE(empty.isWithinHours);
    EXPECT_EQ(empty.dailyUsed, 0);
    EXPECT_FALSE(empty.dailyLimit.has_value());
    EXPECT_EQ(empty.toJson()["usage_stats"].dump(),
              R"({"daily":{"used":0,"limit":null},"monthly":{"used":0,"limit":null}})");
    EXPECT_FALSE(pv::SupportInfo::fromJson(Json::parse(R"({"is_within_hours": "0"})")).isWithinHours);
    EXPECT_TRUE(pv::SupportInfo::fromJson(Json::parse(R"({"is_within_hours": "bientôt"})")).isWithinHours);

    const auto used = pv::SupportInfo::fromJson(Json::parse(R"({"usage_stats": {"daily": {"used": "3", "limit": 10},
        "monthly": "x"}, "avg_response": "2 h"})"));
    EXPECT_EQ(used.dailyUsed, 3);
    EXPECT_EQ(used.dailyLimit, 10);
    EXPECT_EQ(used.monthlyUsed, 0);
    EXPECT_EQ(used.raw["avg_response"], "2 h");
}

TEST(MessengerContact, NamesAndUserBlock)
{
    struct Case { const char *json; const char *name; qint64 id; std::optional<qint64> userId; };
    const Case cases[] = {
        {R"({"user": {"id": 5, "first_name": "Anne", "last_name": "Lenoir"}})", "Anne Lenoir", 5, 5},
        {R"({"user": {"first_name": "Anne"}})", "Anne", 0, std::nullopt},
        {R"({"first_name": " ", "last_name": "Lenoir"})", "Lenoir", 0, std::nullopt},
        {R"({"name": "", "display_name": "Anne"})", "", 0, std::nullopt},
        {R"({"display_name": "Anne", "user": {"name": "X"}})", "Anne", 0, std::nullopt},
        {R"({"id": 2, "user_id": 9, "user": {"id": 5, "name": "Bob"}})", "Bob", 2, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto contact = pv::MessengerContact::fromJson(Json::parse(c.json));
        EXPECT_EQ(contact.name, QString::fromUtf8(c.name));
        EXPECT_EQ(contact.id, c.id);
        EXPECT_EQ(contact.userId, c.userId);
    }
    const auto c = pv::MessengerContact::fromJson(Json::parse(R"({"relation_id": 3, "shop_name": "Atelier", "online": 1,
        "user": {"email": "a@b.be", "avatar_url": "u.png"}})"));
    EXPECT_EQ(c.toJson().dump(),
              R"({"id":0,"user_id":null,"relationship_id":3,"name":"","email":"a@b.be","avatar_url":"u.png",)"
              R"("color":null,"company":"Atelier","is_online":true,"conversation_id":null})");
}

TEST(SharedFileAndBlockedUser, Defaults)
{
    const auto f = pv::SharedFile::fromJson(Json::parse(R"({"id": 4, "bytes": "2048", "mime_type": "image/webp"})"));
    EXPECT_EQ(f.fileName, "Fichier");
    const auto a = f.attachment();
    EXPECT_EQ(a.name, "Fichier");
    EXPECT_EQ(a.bytes, 2048);
    EXPECT_FALSE(a.size.has_value());
    EXPECT_TRUE(f.isImage());
    EXPECT_EQ(f.toJson().dump(),
              R"({"id":4,"file_name":"Fichier","file_type":null,"file_size":2048,"url":null,"mime_type":"image/webp",)"
              R"("conversation_name":null,"sender_name":null,"created_at":null})");

    const auto b = pv::BlockedUser::fromJson(Json::parse(R"({"id": 12, "avatar_url": "x.png"})"));
    EXPECT_EQ(b.userId, 12);
    EXPECT_EQ(b.toJson().dump(), R"({"user_id":12,"name":"","avatar":"x.png","blocked_at":null})");
}
