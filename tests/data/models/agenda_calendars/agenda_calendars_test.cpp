#include "data/models/agenda_calendars/agenda_calendars.h"
#include "core/json/json_helpers.h"

#include <gtest/gtest.h>

using namespace pv;

TEST(AgendaCalendars, StateDefaultsAndGoogleBlock)
{
    const auto empty = AgendaCalendarsState::fromJson(Json::object());
    EXPECT_FALSE(empty.icloudConnected);
    EXPECT_FALSE(empty.googleConnected);
    EXPECT_TRUE(empty.available.isEmpty());
    EXPECT_EQ(empty.googleScope, QStringLiteral("shop"));
    EXPECT_FALSE(empty.googleLink);

    const auto state = AgendaCalendarsState::fromJson(Json::parse(R"({
        "calendars": [{"key": "a"}], "mine": [{"key": "b"}, 5], "shops": [{"id": 2, "name": "Boutique"}],
        "icloud": {"connected": true, "apple_id": "me@icloud.com", "list_error": "401",
                   "available": [{"href": "/cal/1", "linked": 1, "home_shop_id": "2"}]},
        "google": {"connected": "yes", "link": [1], "scope": "user", "connect_url_shop": "https://x"}})"));
    EXPECT_EQ(state.calendars.size(), 1);
    EXPECT_EQ(state.mine.size(), 1);
    EXPECT_EQ(state.shops.value(0).name, QStringLiteral("Boutique"));
    EXPECT_TRUE(state.icloudConnected);
    EXPECT_EQ(state.icloudListError, QStringLiteral("401"));
    ASSERT_EQ(state.available.size(), 1);
    EXPECT_TRUE(state.available[0].linked);
    EXPECT_EQ(state.available[0].homeShopId, 2);
    EXPECT_TRUE(state.googleConnected);
    EXPECT_FALSE(state.googleLink);
    EXPECT_EQ(state.googleScope, QStringLiteral("user"));
    EXPECT_EQ(state.connectUrlShop, QStringLiteral("https://x"));
    EXPECT_TRUE(AgendaCalendarsState::fromJson(Json::parse(R"({"google": {"link": {"key": "g"}}})")).googleLink);
}

TEST(AgendaCalendars, LinkSourceFlagsAndCompanies)
{
    struct Case
    {
        const char *json;
        QString source;
        bool icloud;
    };
    const Case cases[] = {
        {R"({"provider": "apple"})", "icloud", true},
        {R"({"provider": "google"})", "google", false},
        {R"({"provider": "microsoft"})", "pelvaro", false},
        {R"({"source": "icloud"})", "icloud", true},
        {R"({"source": "pelvaro", "provider": "apple"})", "pelvaro", true},
        {R"({})", "pelvaro", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const auto link = AgendaCalendarLink::fromJson(Json::parse(c.json));
        EXPECT_EQ(link.source, c.source);
        EXPECT_EQ(link.isIcloud(), c.icloud);
        EXPECT_TRUE(link.canWrite);
        EXPECT_TRUE(link.enabledHere);
        EXPECT_EQ(link.scope, QStringLiteral("shop"));
    }

    const auto link = AgendaCalendarLink::fromJson(Json::parse(R"({
        "can_write": 0, "enabled_here": "no", "scope": "user", "last_sync_at": "2024-05-01T10:00:00Z",
        "shops": [{"shop_id": 3, "enabled": true}, "x", {"shop_id": "5"}, {"shop_id": 3, "enabled": "0"}]})"));
    EXPECT_FALSE(link.canWrite);
    EXPECT_FALSE(link.enabledHere);
    EXPECT_EQ(link.scope, QStringLiteral("user"));
    EXPECT_EQ(link.lastSyncAt->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(*link.lastSyncAt, QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC));
    const QList<std::pair<qint64, bool>> shops = {{3, false}, {5, false}};
    EXPECT_EQ(link.shops, shops);
    EXPECT_EQ(link.enabledIn(3), false);
    EXPECT_FALSE(link.enabledIn(9));
    EXPECT_TRUE(AgendaCalendarLink::fromJson(Json::parse(R"({"shops": {"3": true}})")).shops.isEmpty());
}
