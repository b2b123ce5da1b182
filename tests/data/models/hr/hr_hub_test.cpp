#include "data/models/hr/hr_compliance.h"
#include "data/models/hr/hr_hub.h"
#include "data/models/hr/hr_messages.h"
#include "core/json/json_helpers.h"

#include <gtest/gtest.h>

using namespace pv;

TEST(HrSettings, GettersFallBackToTheirDefaults)
{
    const auto index = HrIndexData::fromJson(Json::parse(R"({"employees": [{"id": 1}, 2]})"));
    ASSERT_EQ(index.employees.size(), 1);
    EXPECT_EQ(index.stats.employees, 0);
    const HrSettings &defaults = index.hr.settings;
    EXPECT_FALSE(index.hr.timeClockEnabled);
    EXPECT_EQ(defaults.defaultLanguage(), QStringLiteral("fr"));
    EXPECT_EQ(defaults.timezone(), QStringLiteral("Europe/Brussels"));
    EXPECT_EQ(defaults.qrValiditySeconds(), 90);
    EXPECT_EQ(defaults.qrRotationSeconds(), 30);
    EXPECT_EQ(defaults.autoCloseTime(), QStringLiteral("23:59"));
    EXPECT_FALSE(defaults.photoRequired());
    EXPECT_TRUE(defaults.pinEnabled());
    EXPECT_TRUE(defaults.showPresentOnKiosk());
    EXPECT_FALSE(defaults.geofenceEnabled());
    EXPECT_FALSE(defaults.leaveAvailableFrom());
    EXPECT_TRUE(defaults.leaveWeekDays().isEmpty());
    EXPECT_TRUE(defaults.clockMethods().isEmpty());

    struct Case
    {
        const char *json;
        bool pinEnabled;
        qint64 qrValidity;
    };
    const Case cases[] = {
        {R"({"pin_enabled": null})", true, 90},
        {R"({"pin_enabled": false, "qr_validity_seconds": "120"})", false, 120},
        {R"({"pin_enabled": "maybe", "qr_validity_seconds": "vite"})", true, 90},
        {R"({"pin_enabled": "off", "qr_validity_seconds": 45.7})", false, 45},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const HrSettings settings(Json::parse(c.json));
        EXPECT_EQ(settings.pinEnabled(), c.pinEnabled);
        EXPECT_EQ(settings.qrValiditySeconds(), c.qrValidity);
    }
    const HrSettings lists(Json::parse(R"({"leave_week_days": [1, "2", null], "clock_methods": "pin"})"));
    EXPECT_EQ(lists.leaveWeekDays(), (QList<qint64>{1, 2, 0}));
    EXPECT_EQ(lists.clockMethods(), QStringList{QStringLiteral("pin")});
}

TEST(HrSettings, PayloadKeepsOnlyKnownKeysInTheirOrder)
{
    EXPECT_EQ(HrSettings(Json::parse(R"({"rounding_minutes": 5, "favourite_colour": "red"})")).toPayload().dump(),
              R"({"rounding_minutes":5})");
    EXPECT_EQ(HrSettings(Json::parse(
                  R"({"default_language": "nl", "timezone": null, "pin_enabled": true, "rounding_minutes": 0})"))
                  .toPayload()
                  .dump(),
              R"({"rounding_minutes":0,"pin_enabled":true,"timezone":null,"default_language":"nl"})");
    EXPECT_EQ(HrSettingsData::fromJson(Json::parse(R"({"settings": [1]})")).settings.toPayload().dump(), "{}");
}

TEST(HrHubData, BadgesKeyedByEmployeeId)
{
    const auto hub = HrHubData::fromJson(Json::parse(R"({
        "time_clock_enabled": 1, "timezone": "Europe/Brussels",
        "badges": {"7": {"id": 99, "pin_set": true}, "abc": {"id": 1}, "8": "x"},
        "codes": [{"code": "W"}], "teams": [{"name": "A"}], "leave_types": [{"code": "CA"}],
        "locations": [{"id": 1, "name": "Shop"}], "devices": [{"name": "Kiosk"}],
        "counts": {"present": "3"}})"));
    EXPECT_TRUE(hub.timeClockEnabled);
    ASSERT_EQ(hub.badges.size(), 1);
    ASSERT_TRUE(hub.badges.contains(7));
    EXPECT_EQ(hub.badges.value(7).id, 7);
    EXPECT_TRUE(hub.badges.value(7).pinSet);
    EXPECT_EQ(hub.codes.size(), 1);
    EXPECT_EQ(hub.teams.size(), 1);
    EXPECT_EQ(hub.leaveTypes.size(), 1);
    EXPECT_EQ(hub.locations.size(), 1);
    EXPECT_EQ(hub.devices.size(), 1);
    EXPECT_EQ(hub.counts.present, 3);
    EXPECT_EQ(hub.timezone, QStringLiteral("Europe/Brussels"));
    EXPECT_TRUE(HrHubData::fromJson(Json::parse(R"({"badges": [1]})")).badges.isEmpty());
}

TEST(HrCompliance, DefaultsOfChecksAndReminders)
{
    EXPECT_EQ(HrCompliance::fromJson(Json::object()).retentionYears, 5);
    EXPECT_EQ(HrCompliance::fromJson(Json::parse(R"({"retention_years": 10})")).retentionYears, 10);
    EXPECT_EQ(HrCompliance::fromJson(Json::parse(R"({"retention_years": "dix"})")).retentionYears, 5);
    EXPECT_TRUE(HrIntegrity::fromJson(Json::object()).ok);
    EXPECT_FALSE(HrIntegrity::fromJson(Json::parse(R"({"ok": false, "first_broken_event_id": "8"})")).ok);

    const auto reminder = HrReminder::fromJson(Json::parse(R"({"id": 1, "employee": "x"})"));
    EXPECT_EQ(reminder.kind, QStringLiteral("custom"));
    EXPECT_EQ(reminder.status, QStringLiteral("open"));
    EXPECT_EQ(reminder.source, QStringLiteral("manual"));
    EXPECT_EQ(reminder.notifyDaysBefore, 10);
    EXPECT_FALSE(reminder.isDone());
    EXPECT_FALSE(reminder.isAuto());
    EXPECT_FALSE(reminder.employee);
    const auto done = HrReminder::fromJson(Json::parse(R"({"status": "done", "source": "auto", "days_left": -3})"));
    EXPECT_TRUE(done.isDone());
    EXPECT_TRUE(done.isAuto());
    EXPECT_EQ(done.daysLeft, -3);

    const auto page = HrRemindersPage::fromJson(Json::parse(R"({"items": [{}], "counts": {"due": "2"}})"));
    EXPECT_EQ(page.items.size(), 1);
    EXPECT_EQ(page.due, 2);
    EXPECT_EQ(page.open, 0);

    EXPECT_EQ(HrReminder::payload(QStringLiteral(" Visite "), QStringLiteral("  "), QDate(2024, 6, 3), 10,
                                  std::nullopt, QStringLiteral(" "))
                  .dump(),
              R"({"title":"Visite","description":null,"due_date":"2024-06-03","notify_days_before":10,"employee_id":null,"kind":null})");
    EXPECT_EQ(HrReminder::payload(QStringLiteral("T"), QStringLiteral(" d "), QDate(2024, 6, 3), 5, 4,
                                  QStringLiteral("medical"))
                  .dump(),
              R"({"title":"T","description":"d","due_date":"2024-06-03","notify_days_before":5,"employee_id":4,"kind":"medical"})");
}

TEST(HrMessages, ConversationAndThreadDefaults)
{
    const auto conversation = HrConversation::fromJson(Json::parse(R"({"id": 4, "last_message": "hi"})"));
    EXPECT_EQ(conversation.type, QStringLiteral("shop_employee"));
    EXPECT_FALSE(conversation.lastMessageText);
    EXPECT_FALSE(conversation.lastMessageAt);
    EXPECT_FALSE(conversation.lastMessageSenderId);

    const auto withLast = HrConversation::fromJson(Json::parse(
        R"({"type": "team", "last_message": {"text": "Bonjour", "at": "2024-05-01T08:00:00Z", "sender_id": "5"}})"));
    EXPECT_EQ(withLast.type, QStringLiteral("team"));
    EXPECT_EQ(withLast.lastMessageText, QStringLiteral("Bonjour"));
    EXPECT_EQ(withLast.lastMessageSenderId, 5);
    ASSERT_TRUE(withLast.lastMessageAt);
    EXPECT_EQ(*withLast.lastMessageAt, QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC));

    const auto thread = HrThread::fromJson(Json::parse(R"({"messages": [{"text": "a", "attachments": [{"name": "f.pdf"}]}]})"));
    EXPECT_EQ(thread.conversation.id, 0);
    EXPECT_EQ(thread.conversation.type, QStringLiteral("shop_employee"));
    ASSERT_EQ(thread.messages.size(), 1);
    EXPECT_EQ(thread.messages[0].sender.id, 0);
    EXPECT_FALSE(thread.messages[0].sender.name);
    ASSERT_EQ(thread.messages[0].attachments.size(), 1);
    EXPECT_FALSE(thread.messages[0].attachments[0].url);
}
