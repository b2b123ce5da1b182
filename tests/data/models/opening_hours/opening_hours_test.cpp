#include "data/models/opening_hours/opening_hours.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(OhWeek, SevenDaysAlways)
{
    for (const char *value : {"null", "[]", R"({"x": 1})", R"("mon")"}) {
        SCOPED_TRACE(value);
        const auto week = pv::ohWeek(Json::parse(value));
        EXPECT_EQ(week.size(), 7);
        if (week.size() != 7)
            continue;
        EXPECT_EQ(week[0].weekday, "mon");
        EXPECT_EQ(week[6].weekday, "sun");
        for (const auto &day : week)
            EXPECT_TRUE(day.isClosed) << day.weekday.toStdString();
    }
    const auto week = pv::ohWeek(Json::parse(
        R"([{"weekday": "fri", "is_closed": false, "ranges": [{"opens_at": "09:00:00", "closes_at": "18:00"}]},
            {"weekday": "MON", "is_closed": 0, "is_24h": 1}, {"weekday": "mon", "is_closed": false, "is_24h": true},
            {"weekday": "holiday", "is_closed": false}])"));
    EXPECT_FALSE(week[4].isClosed);
    EXPECT_EQ(week[4].ranges[0].opensAt, "09:00");
    EXPECT_TRUE(week[0].is24h);
    EXPECT_TRUE(week[3].isClosed);
}

TEST(OhDay, ToJsonFormsAndSummary)
{
    const auto closedWithRanges = pv::OhDay::fromJson(
        Json::parse(R"({"weekday": "tue", "ranges": [{"opens_at": "09:00", "closes_at": "12:00"}]})"));
    EXPECT_TRUE(closedWithRanges.isClosed);
    EXPECT_EQ(closedWithRanges.toJson().dump(), R"({"weekday":"tue","is_closed":true})");
    EXPECT_EQ(closedWithRanges.summary("24h/24", "Fermé"), "Fermé");

    const auto open = closedWithRanges.copyWith({.isClosed = false});
    EXPECT_EQ(open.toJson().dump(), R"({"weekday":"tue","ranges":[{"opens_at":"09:00","closes_at":"12:00"}]})");
    auto twoRanges = open.ranges;
    twoRanges.append(pv::OhRange{"13:00", "17:30"});
    EXPECT_EQ(open.copyWith({.ranges = twoRanges}).summary("24h/24", "Fermé"), "09:00 - 12:00, 13:00 - 17:30");

    const pv::OhDay allDay{"wed", false, true, {}};
    EXPECT_EQ(allDay.toJson().dump(), R"({"weekday":"wed","is_24h":true})");
    EXPECT_EQ(allDay.summary("24h/24", "Fermé"), "24h/24");
    EXPECT_EQ((pv::OhDay{"wed", true, true, {}}).summary("24h/24", "Fermé"), "Fermé");
    EXPECT_EQ((pv::OhDay{"wed", false, false, {}}).summary("24h/24", "Fermé"), "Fermé");
}

TEST(OhDay, Labels)
{
    EXPECT_EQ((pv::OhDay{"mon"}).label(), "Lundi");
    EXPECT_EQ((pv::OhDay{"sun"}).label(), "Dimanche");
    EXPECT_EQ((pv::OhDay{"xyz"}).label(), "XYZ");
}

TEST(OhRange, OvernightAndTimes)
{
    struct Case { const char *opens; const char *closes; bool overnight; };
    for (const Case &c : {Case{"22:00", "02:00", true}, Case{"18:00", "24:00", false}, Case{"08:00", "12:00", false}}) {
        SCOPED_TRACE(::testing::Message() << c.opens << "-" << c.closes);
        EXPECT_EQ((pv::OhRange{c.opens, c.closes}).overnight(), c.overnight);
    }
    EXPECT_EQ(pv::ohTime(Json(" 9:30 ")), "9:30");
    EXPECT_EQ(pv::ohTime(Json()), "");
    EXPECT_EQ((pv::OhRange{"08:00", "12:00"}).copyWith(std::nullopt, "13:00").closesAt, "13:00");
}

TEST(OpeningHoursOverview, LocationsAndPublicHours)
{
    const auto o = pv::OpeningHoursOverview::fromJson(Json::parse(
        R"({"shop": {"name": "Dupont", "special_days": [{"id": 1, "date": "2024-12-25", "label": "Noël"}]},
            "store_locations": [
              {"id": 4, "name": "Namur", "is_active": false, "days": null},
              {"id": 5, "name": "Liège", "days": [], "public": {"hours_source": "location", "store_location_id": 5,
                                                              "now": {"is_open": "yes"}}}]})"));
    EXPECT_EQ(o.shopName, "Dupont");
    EXPECT_EQ(o.days.size(), 7);
    ASSERT_EQ(o.specialDays.size(), 1);
    EXPECT_TRUE(o.specialDays[0].isClosed);
    EXPECT_FALSE(o.location(99).has_value());
    ASSERT_TRUE(o.location(4).has_value());
    const auto namur = *o.location(4);
    EXPECT_FALSE(namur.days.has_value());
    EXPECT_EQ(namur.publicHours.hoursSource, "shop");
    EXPECT_TRUE(namur.publicHours.fromShop());
    EXPECT_FALSE(namur.publicHours.isOpen.has_value());
    ASSERT_EQ(o.activeLocations().size(), 1);
    const auto liege = o.activeLocations()[0];
    ASSERT_TRUE(liege.days.has_value());
    EXPECT_EQ(liege.days->size(), 7);
    EXPECT_FALSE(liege.publicHours.fromShop());
    EXPECT_EQ(liege.publicHours.isOpen, true);
    EXPECT_EQ(pv::OhPublic::fromJson(Json::parse(R"({"now": 1})")).isOpen, std::nullopt);
    EXPECT_EQ(pv::OpeningHoursOverview::fromJson(Json::parse(R"({"shop": "x"})")).days.size(), 7);
}
