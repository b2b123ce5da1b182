#include "data/models/notifications/activity_log.h"
#include "data/models/notifications/app_notification.h"
#include "data/models/notifications/hero_alert.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(AppNotification, ReadState)
{
    struct Case { const char *json; bool checked; };
    const Case cases[] = {
        {R"({"is_read": false, "read_at": "2024-01-01"})", false},
        {R"({"read_at": "2024-01-01"})", true},
        {R"({"read_at": null})", false},
        {R"({"checked": null, "is_read": "1"})", true},
        {R"({})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(pv::AppNotification::fromJson(Json::parse(c.json)).checked, c.checked);
    }
}

TEST(AppNotification, TypeTitleAndAction)
{
    const auto plain = pv::AppNotification::fromJson(Json::parse(R"({"type": "invoice_paid"})"));
    EXPECT_FALSE(plain.type.has_value());
    EXPECT_FALSE(plain.typeId.has_value());
    EXPECT_EQ(pv::AppNotification::fromJson(Json::parse(R"({"type": "x", "type_id": "4"})")).typeId, 4);

    const auto n = pv::AppNotification::fromJson(Json::parse(
        R"({"id": 1, "type": {"id": 9, "name": "Paiement", "slug": "paid"}, "body": "Reçu",
            "data": {"url": "/documents/3", "action": {"label": "x"}}, "action": {"label": "Voir"},
            "action_url": "/ignored", "shop_name": "Dupont"})"));
    EXPECT_EQ(n.typeId, 9);
    EXPECT_EQ(n.title, "Paiement");
    EXPECT_EQ(n.text, "Reçu");
    EXPECT_EQ(n.actionUrl, "/documents/3");
    EXPECT_EQ(n.actionLabel, "Voir");
    EXPECT_EQ(pv::AppNotification::fromJson(Json::parse(R"({"subject": "S", "data": {"link": "/l"}})")).actionUrl, "/l");
    EXPECT_EQ(n.toJson().dump(),
              R"({"id":1,"type_id":9,"type":{"id":9,"name":"Paiement","slug":"paid","description":null,)"
              R"("color_class":null,"icon_class":null},"user_id":null,"shop_id":null,"title":"Paiement",)"
              R"("text":"Reçu","checked":false,"is_admin_notification":false,)"
              R"("data":{"url":"/documents/3","action":{"label":"x"}},"created_at":null,"updated_at":null})");
}

TEST(NotificationsPage, DefaultsAndRoundTrip)
{
    const auto bare = pv::NotificationsPage::fromJson(
        Json::parse(R"({"data": [{"id": 1, "checked": true}, {"id": 2}, {"id": 3}, 4]})"));
    EXPECT_EQ(bare.items.size(), 3);
    EXPECT_EQ(bare.total, 3);
    EXPECT_EQ(bare.unread, 2);
    EXPECT_EQ(bare.page, 1);
    EXPECT_FALSE(bare.hasMore);

    const auto last = pv::NotificationsPage::fromJson(
        Json::parse(R"({"notifications": [], "meta": {"current_page": 3, "last_page": 3}, "unread_count": 7})"));
    EXPECT_EQ(last.page, 3);
    EXPECT_FALSE(last.hasMore);
    EXPECT_EQ(last.unread, 7);
    EXPECT_TRUE(pv::NotificationsPage::fromJson(
                    Json::parse(R"({"meta": {"current_page": 2, "last_page": 3}})")).hasMore);

    const auto again = pv::NotificationsPage::fromJson(bare.toJson());
    EXPECT_EQ(again.items.size(), 3);
    EXPECT_EQ(again.total, 3);
    EXPECT_EQ(again.unread, 2);
    EXPECT_EQ(again.toJson().dump(), bare.toJson().dump());
}

TEST(HeroAlert, ToneCodeAndKey)
{
    struct Case { const char *tone; const char *expected; };
    for (const Case &c : {Case{" Violet ", "violet"}, Case{"green", "amber"}, Case{"", "amber"}, Case{"SKY", "sky"}}) {
        SCOPED_TRACE(c.tone);
        const Json j = {{"tone", c.tone}};
        EXPECT_EQ(pv::HeroAlert::fromJson(j).tone, c.expected);
    }
    const auto a = pv::HeroAlert::fromJson(Json::parse(R"({"id": 12, "code": "  ", "cta_url": "/x", "cta_label": " "})"));
    EXPECT_EQ(a.key(), "alert:12");
    EXPECT_FALSE(a.code.has_value());
    EXPECT_FALSE(a.hasCta());
    const auto b = pv::HeroAlert::fromJson(Json::parse(R"({"dismiss_key": "k", "code": " c ", "cta_url": "/x", "cta_label": "Go"})"));
    EXPECT_EQ(b.key(), "k");
    EXPECT_EQ(b.code, "c");
    EXPECT_TRUE(b.hasCta());
}

TEST(HeroAlert, ListKeepsThreeTitledAlerts)
{
    const auto five = pv::HeroAlert::listFromResponse(Json::parse(
        R"({"alerts": [{"id": 1, "title": "A"}, {"id": 2, "title": "  "}, {"id": 3, "title": "C"},
                       {"id": 4}, {"id": 5, "title": "E"}]})"));
    ASSERT_EQ(five.size(), 3);
    EXPECT_EQ(five[2].id, 5);
    Json six = Json::array();
    for (int i = 1; i <= 6; ++i)
        six.push_back({{"id", i}, {"title", "T"}});
    const auto firstThree = pv::HeroAlert::listFromResponse(Json{{"alerts", six}});
    ASSERT_EQ(firstThree.size(), 3);
    EXPECT_EQ(firstThree[2].id, 3);
}

TEST(ActivityLog, PageAndEntries)
{
    const auto p = pv::ActivityLogPage::fromJson(Json::parse(
        R"({"data": [{"id": 5, "status": "delivered"}, {"id": "a", "status": "failed"}],
            "total": "2", "types": {"login": "Connexion", "mail": 3}, "stats": {"emails_today": "4"}})"));
    ASSERT_EQ(p.entries.size(), 2);
    EXPECT_EQ(p.entries[0].id, "5");
    EXPECT_TRUE(p.entries[0].isOk());
    EXPECT_TRUE(p.entries[1].isFailed());
    EXPECT_EQ(p.page, 1);
    EXPECT_EQ(p.total, 2);
    ASSERT_EQ(p.types.size(), 2u);
    EXPECT_EQ(p.types[1].second, "3");
    ASSERT_TRUE(p.stats.has_value());
    EXPECT_EQ(p.stats->emailsToday, 4);
    EXPECT_FALSE(pv::ActivityLogPage::fromJson(Json::parse(R"({"stats": [], "types": []})")).stats.has_value());
}
