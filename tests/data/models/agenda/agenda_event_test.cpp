// These cases must hold whatever the device's zone: the suite also runs under
// TZ=Europe/Brussels and TZ=Pacific/Auckland.
#include "data/models/agenda/agenda_event.h"
#include "data/models/agenda/meeting_provider.h"
#include "core/json/json_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pv;

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

std::vector<std::string> keysOf(const Json &map)
{
    std::vector<std::string> keys;
    for (auto it = map.begin(); it != map.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

} // namespace

TEST(AgendaTime, UtcRule)
{
    struct Case
    {
        Json value;
        std::optional<QDateTime> expected;
    };
    const Case cases[] = {
        {"2024-05-01T12:00:00+02:00", utc(2024, 5, 1, 10, 0)},
        {"2024-05-01T12:00:00+0200", utc(2024, 5, 1, 10, 0)},
        {"2024-05-01 12:00:00", utc(2024, 5, 1, 12, 0)},
        {" 2024-05-01T12:00:00Z ", utc(2024, 5, 1, 12, 0)},
        {"2024-05-01 12:00:00.750", utc(2024, 5, 1, 12, 0)},
        {"01/05/2024 14:00", utc(2024, 5, 1, 14, 0)},
        // Local clock changes of the two test zones: the written time stays.
        {"2024-03-31 02:30:00", utc(2024, 3, 31, 2, 30)},
        {"2024-09-29 02:30:00", utc(2024, 9, 29, 2, 30)},
        {"2024-04-07 02:30:00", utc(2024, 4, 7, 2, 30)},
        // A Unix time is an instant.
        {1714564800, utc(2024, 5, 1, 12, 0)},
        {"plus tard", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.dump());
        const auto read = agendaUtc(c.value);
        EXPECT_EQ(read.has_value(), c.expected.has_value());
        if (!read || !c.expected)
            continue;
        EXPECT_EQ(read->timeSpec(), Qt::UTC);
        EXPECT_EQ(*read, *c.expected) << read->toString(Qt::ISODateWithMs).toStdString();
    }
}

TEST(AgendaTime, DisplayAndServerTexts)
{
    const auto timed = AgendaEvent::fromJson(Json::parse(R"({"start_at": "2024-05-01 22:30:00", "end": "2024-05-01T23:30:00Z"})"));
    ASSERT_TRUE(timed.start());
    EXPECT_EQ(timed.start()->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(*timed.start(), utc(2024, 5, 1, 22, 30));
    EXPECT_EQ(*timed.end(), utc(2024, 5, 1, 23, 30));

    const auto allDay = AgendaEvent::fromJson(Json::parse(
        R"({"start_at": "2024-05-01 00:00:00", "end_at": "2024-05-03 00:00:00", "allDay": true})"));
    ASSERT_TRUE(allDay.allDay);
    EXPECT_EQ(allDay.start()->date(), QDate(2024, 5, 1));
    EXPECT_EQ(allDay.start()->time(), QTime(0, 0));
    EXPECT_EQ(allDay.start()->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(allDay.end()->date(), QDate(2024, 5, 3));
    EXPECT_EQ(AgendaEvent::serverDateTime(*allDay.start(), true), QStringLiteral("2024-05-01 00:00:00"));
    EXPECT_FALSE(AgendaEvent::fromJson(Json::object()).start());

    // A device at UTC+2: 09:30:45 local is 07:30 UTC, seconds written as 00.
    const QDateTime plusTwo(QDate(2024, 5, 1), QTime(9, 30, 45), Qt::OffsetFromUTC, 7200);
    EXPECT_EQ(AgendaEvent::serverDateTime(plusTwo, false), QStringLiteral("2024-05-01 07:30:00"));
    // All-day texts take the value's own fields, without any zone change.
    EXPECT_EQ(AgendaEvent::serverDateTime(plusTwo, true), QStringLiteral("2024-05-01 00:00:00"));
    const QDateTime local(QDate(2024, 1, 1), QTime(0, 15, 59), Qt::LocalTime);
    const QDateTime localAsUtc = local.toUTC();
    EXPECT_EQ(AgendaEvent::serverDateTime(local, false),
              localAsUtc.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QStringLiteral(":00"));
    EXPECT_EQ(AgendaEvent::serverDateTime(QDateTime(QDate(999, 1, 2), QTime(5, 0), Qt::UTC), true),
              QStringLiteral("999-01-02 00:00:00"));

    EXPECT_EQ(AgendaEvent::datesPayload(utc(2024, 5, 1, 8, 0), utc(2024, 5, 1, 9, 5, 30), false).dump(),
              R"({"start_at":"2024-05-01 08:00:00","end_at":"2024-05-01 09:05:00","all_day":false})");
}

TEST(AgendaEvent, KeysFlagsSourcesAndProviders)
{
    const auto e = AgendaEvent::fromJson(Json::parse(R"({
        "id": "7", "name": "Réunion", "title": null, "start": "2024-05-01T08:00:00Z",
        "location": null, "url": "https://us02web.zoom.us/j/1",
        "extendedProps": {"location": "Bureau", "description": "Ordre du jour", "customer_id": "12",
                          "can_edit": false, "source": "google", "scope": "user",
                          "invitations": [{"email": "a@b.be", "last_sent_at": "2024-04-30T10:00:00Z"}, "x"]}})"));
    EXPECT_EQ(e.id, 7);
    EXPECT_EQ(e.title, QStringLiteral("Réunion"));
    EXPECT_EQ(e.location, QStringLiteral("Bureau"));
    EXPECT_EQ(e.description, QStringLiteral("Ordre du jour"));
    EXPECT_EQ(e.customerId, 12);
    EXPECT_FALSE(e.canEdit);
    EXPECT_TRUE(e.sharedHere);
    EXPECT_EQ(e.source, QStringLiteral("google"));
    EXPECT_EQ(e.scope, QStringLiteral("user"));
    EXPECT_EQ(e.meetingProvider, QStringLiteral("zoom"));
    ASSERT_EQ(e.invitations.size(), 1);
    EXPECT_EQ(e.invitations[0].lastSentAt->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(*e.invitations[0].lastSentAt, utc(2024, 4, 30, 10, 0));

    struct Case
    {
        const char *json;
        bool canEdit;
        QString source;
        QString scope;
    };
    const Case cases[] = {
        {R"({})", true, "pelvaro", "shop"},
        {R"({"can_edit": "no", "source": "icloud", "scope": "USER"})", false, "icloud", "shop"},
        {R"({"can_edit": "peut-être", "source": "Google"})", false, "pelvaro", "shop"},
        {R"({"can_edit": null, "extendedProps": {"can_edit": 1}, "source": "outlook"})", true, "pelvaro", "shop"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const auto event = AgendaEvent::fromJson(Json::parse(c.json));
        EXPECT_EQ(event.canEdit, c.canEdit);
        EXPECT_EQ(event.source, c.source);
        EXPECT_EQ(event.scope, c.scope);
    }
    EXPECT_EQ(AgendaEvent::fromJson(Json::parse(R"({"url": "https://zoom.us/x", "meeting_provider": "custom"})")).meetingProvider,
              QStringLiteral("custom"));
    EXPECT_TRUE(AgendaEvent::fromJson(Json::parse(R"({"invitations": {"data": [{"email": "x"}]}})")).invitations.isEmpty());
}

TEST(AgendaEvent, MeetingProviderOfALink)
{
    struct Case
    {
        std::optional<QString> link;
        std::optional<QString> provider;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {QStringLiteral("salle-3"), std::nullopt},
        {QStringLiteral(" https://MEET.google.com/abc "), QStringLiteral("meet")},
        {QStringLiteral("https://x.meet.google.com/abc"), QStringLiteral("other")},
        {QStringLiteral("https://teams.microsoft.com/l/1"), QStringLiteral("teams")},
        {QStringLiteral("https://eu.teams.microsoft.com/l/1"), QStringLiteral("teams")},
        {QStringLiteral("https://teams.live.com/meet/1"), QStringLiteral("teams")},
        {QStringLiteral("https://x.teams.live.com/meet/1"), QStringLiteral("other")},
        {QStringLiteral("https://zoom.com/j/1"), QStringLiteral("zoom")},
        {QStringLiteral("https://us02web.zoom.us/j/1"), QStringLiteral("zoom")},
        {QStringLiteral("https://notzoom.us/j/1"), QStringLiteral("other")},
        {QStringLiteral("https://acme.webex.com/meet"), QStringLiteral("webex")},
        {QStringLiteral("https://mywebex.com/meet"), QStringLiteral("webex")},
        {QStringLiteral("https://example.org/rdv"), QStringLiteral("other")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(meetingProviderOf(c.link), c.provider);
    }
}

TEST(AgendaEvent, ToJsonOrderAndRoundTrip)
{
    const auto timed = AgendaEvent::fromJson(Json::parse(R"({
        "id": 3, "title": "RDV", "start_at": "2024-05-01T12:00:00+02:00", "end_at": "2024-05-01 11:00:00",
        "color": "#6366f1", "url": "https://meet.google.com/x", "reminder_minutes_before": 15,
        "invitations": [{"email": "a@b.be", "sent_count": "2"}], "link_id": 4, "shared_here": "0"})"));
    const Json json = timed.toJson();
    const std::vector<std::string> expected = {"id", "title", "start_at", "end_at", "all_day", "color",
                                               "url", "reminder_minutes_before", "meeting_provider",
                                               "invitations", "source", "scope", "can_edit", "link_id",
                                               "shared_here"};
    EXPECT_EQ(keysOf(json), expected);
    EXPECT_EQ(json["start_at"], "2024-05-01T10:00:00.000Z");
    EXPECT_EQ(json["invitations"].dump(), R"([{"email":"a@b.be","name":null,"sent_count":2,"last_sent_at":null}])");

    const auto allDay = AgendaEvent::fromJson(Json::parse(R"({
        "id": 4, "title": "Congé", "start_at": "2024-05-01 00:00:00", "end_at": "2024-05-04 00:00:00",
        "all_day": true, "scope": "user", "source": "icloud", "calendar_name": "Perso",
        "invitations": [{"email": "c@d.be", "name": "C", "last_sent_at": "2024-04-30 10:00:00"}]})"));
    for (const AgendaEvent &event : {timed, allDay}) {
        SCOPED_TRACE(event.title.toStdString());
        const AgendaEvent back = AgendaEvent::fromJson(event.toJson());
        EXPECT_EQ(back.toJson(), event.toJson());
        EXPECT_EQ(back.startAt, event.startAt);
        EXPECT_EQ(back.endAt, event.endAt);
        EXPECT_EQ(back.start(), event.start());
        EXPECT_EQ(back.invitations.size(), event.invitations.size());
        EXPECT_EQ(back.invitations.value(0).lastSentAt, event.invitations.value(0).lastSentAt);
    }
    // Moving an all-day event writes the same server texts back.
    Json moved = allDay.toJson();
    moved["start_at"] = AgendaEvent::serverDateTime(*allDay.start(), true).toStdString();
    EXPECT_EQ(AgendaEvent::fromJson(moved).startAt, utc(2024, 5, 1, 0, 0));
    EXPECT_EQ(AgendaEvent::serverDateTime(*AgendaEvent::fromJson(moved).start(), true),
              QStringLiteral("2024-05-01 00:00:00"));
}

TEST(AgendaEvent, PayloadOrderAndBlanks)
{
    AgendaEventExtras extras;
    extras.description = QStringLiteral(" Apporter le contrat ");
    extras.location = QStringLiteral("  ");
    extras.url = QStringLiteral(" https://meet.google.com/x ");
    extras.customerId = 12;
    EXPECT_EQ(AgendaEvent::payload(QStringLiteral(" Visite "), utc(2024, 5, 1, 7, 30, 45), utc(2024, 5, 1, 8, 30),
                                   false, std::nullopt, extras)
                  .dump(),
              R"({"title":" Visite ","start_at":"2024-05-01 07:30:00","end_at":"2024-05-01 08:30:00","all_day":false,"color":null,"location":null,"url":"https://meet.google.com/x","description":" Apporter le contrat ","customer_id":12,"supplier_id":null,"reminder_minutes_before":null})");
    extras = AgendaEventExtras();
    extras.description = QStringLiteral("   ");
    extras.reminderMinutesBefore = 30;
    EXPECT_EQ(AgendaEvent::payload(QStringLiteral("Férié"), QDateTime(QDate(2024, 7, 21), QTime(0, 0)),
                                   QDateTime(QDate(2024, 7, 22), QTime(0, 0)), true, QStringLiteral("#f00"), extras)
                  .dump(),
              R"({"title":"Férié","start_at":"2024-07-21 00:00:00","end_at":"2024-07-22 00:00:00","all_day":true,"color":"#f00","location":null,"url":null,"description":null,"customer_id":null,"supplier_id":null,"reminder_minutes_before":30})");
}

TEST(AgendaFeed, CountsRawAndContacts)
{
    const Json answer = Json::parse(
        R"({"events": [{"id": 1}, {"id": 2}, 3], "today": [{"id": 1}], "counts": {"today": "1"}, "extra": true})");
    const auto feed = AgendaFeed::fromJson(answer);
    EXPECT_EQ(feed.total, 2);
    EXPECT_EQ(feed.todayCount, 1);
    EXPECT_EQ(feed.upcomingCount, 0);
    EXPECT_EQ(feed.raw, answer);
    const Json json = feed.toJson();
    EXPECT_EQ(keysOf(json), (std::vector<std::string>{"events", "today", "upcoming", "counts"}));
    EXPECT_EQ(json["counts"].dump(), R"({"total":2,"today":1,"upcoming":0})");
    EXPECT_EQ(AgendaFeed::fromJson(Json::parse(R"({"events": [{}], "counts": {"total": 40}})")).total, 40);

    struct Case
    {
        const char *json;
        qint64 id;
        QString key;
    };
    const Case cases[] = {
        {R"({"id": "cus_0042", "type": "customer"})", 42, "customer:42"},
        {R"({"type": "supplier"})", 0, "supplier:0"},
        {R"({"id": 7, "type": "user"})", 7, "user:7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const auto contact = AgendaContact::fromJson(Json::parse(c.json));
        EXPECT_EQ(contact.id, c.id);
        EXPECT_EQ(contact.key(), c.key);
    }
    EXPECT_EQ(AgendaContact::fromJson(Json::parse(R"({"id": 5, "type": "customer", "name": "Ann"})")).toJson().dump(),
              R"({"id":5,"type":"customer","name":"Ann","email":null,"subtitle":null})");
}
