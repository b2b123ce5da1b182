#include "platform/channels/method_channel.h"
#include "platform/notifications/fake_desktop_notifier.h"
#include "platform/push/push_host.h"
#include "services/notifications/notifications_service.h"
#include "services/push/push_service.h"
#include "support/fake_clock.h"
#include "support/signed_in_session.h"

#include <QSignalSpy>
#include <QTest>

namespace pv::test {

namespace {

Json notification(qint64 id)
{
    Json item = Json::object();
    item["id"] = id;
    item["title"] = ("Facture " + std::to_string(id));
    item["text"] = "<p>Payée   par <b>Dupont</b></p>";
    item["shop_id"] = 3;
    item["type"] = Json{{"id", 1}, {"name", "Paiement"}, {"slug", "payment"}};
    return item;
}

} // namespace

// The service with the real host side of the push channel and a recording
// desktop notifier under it.
class NotificationsServiceTest : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        PushService::reset();
        resetMethodChannels();
        host = std::make_unique<PushHost>(notifier, [] {});
        host->bind();
        runTask(PushService::warmUp());
        server.addRoute("GET", "/notifications", [this](const StandinRequest &request) {
            etagsSent.append(QString::fromUtf8(request.header("if-none-match")));
            if (!etag.isEmpty() && QString::fromUtf8(request.header("if-none-match")) == etag)
                return StandinResponse::json(304, Json::object());
            StandinResponse response = StandinResponse::json(200, Json{{"data", items}});
            if (!etag.isEmpty())
                response.headers.append({"ETag", etag.toUtf8()});
            return response;
        });
        server.addRoute("GET", "/security/login-alerts",
                        [this](const StandinRequest &) { return StandinResponse::json(200, Json{{"data", alerts}}); });
        service = std::make_unique<NotificationsService>(*session);
        service->setPreferenceStore(prefs.get());
    }
    void TearDown() override
    {
        service.reset();
        host.reset();
        SignedInFixture::TearDown();
    }
    void pollNow() { runTask(service->pollNow()); }
    bool waitForPolls(int count)
    {
        return QTest::qWaitFor([&] { return polls(spyCount) >= count; }, 5000);
    }
    int polls(int) const { return int(requests("GET", "/security/login-alerts")); }
    QStringList shownIds() const
    {
        QStringList ids;
        for (const auto &shown : notifier.shown)
            ids.append(shown.id);
        return ids;
    }

    FakeClock clock;
    FakeDesktopNotifier notifier;
    std::unique_ptr<PushHost> host;
    std::unique_ptr<NotificationsService> service;
    Json items = Json::array();
    Json alerts = Json::array();
    QString etag;
    QStringList etagsSent;
    int spyCount = 0;
};

TEST_F(NotificationsServiceTest, FirstRunStoresTheHighestIdAndTenNewShowTheThreeNewestOldestFirst)
{
    items.push_back(notification(40));
    signIn();
    runTask(service->start());
    ASSERT_TRUE(waitForPolls(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service->polling(); }, 5000));
    EXPECT_TRUE(notifier.shown.isEmpty()); // a new installation announces nothing
    EXPECT_EQ(service->lastNotifiedId(), 40);
    EXPECT_EQ(prefs->value(NotificationsService::kLastIdKey).toLongLong(), 40);

    items = Json::array();
    for (qint64 id : {47, 41, 50, 42, 49, 43, 44, 48, 45, 46})
        items.push_back(notification(id));
    clock.advance(NotificationsService::kPollInterval);
    ASSERT_TRUE(waitForPolls(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier.shown.size() >= 3 && !service->polling(); }, 5000));
    EXPECT_EQ(shownIds(), (QStringList{"pv-notif-48", "pv-notif-49", "pv-notif-50"}));
    EXPECT_EQ(notifier.shown[0].title, "Facture 48");
    EXPECT_EQ(notifier.shown[0].body, "Payée par Dupont");
    EXPECT_EQ(service->lastNotifiedId(), 50);
    ASSERT_TRUE(service->lastPollAt());

    // A click on one of them reaches the library with its data.
    std::vector<Json> tapped;
    PushService::tapHandler = [&](const Json &payload) { tapped.push_back(payload); };
    notifier.click("pv-notif-49");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tapped.empty(); }, 5000));
    EXPECT_EQ(tapped[0].dump(), R"({"notification_id":49,"type":"payment","shop_id":3})");
}

TEST_F(NotificationsServiceTest, DisabledOrUnchangedAnswersShowNothing)
{
    prefs->setValue(NotificationsService::kLastIdKey, 10);
    etag = QStringLiteral("\"v1\"");
    items.push_back(notification(11));
    signIn();
    runTask(service->start());
    ASSERT_TRUE(waitForPolls(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service->polling(); }, 5000));
    EXPECT_EQ(shownIds(), QStringList{"pv-notif-11"});

    runTask(service->setEnabled(false));
    items.push_back(notification(12));
    pollNow(); // the same entity tag: nothing changed
    EXPECT_EQ(etagsSent.last(), "\"v1\"");
    EXPECT_EQ(service->lastNotifiedId(), 11);
    etag = QStringLiteral("\"v2\"");
    pollNow();
    EXPECT_EQ(service->lastNotifiedId(), 12); // the marker moves on
    EXPECT_EQ(notifier.shown.size(), 1);       // but nothing is shown while switched off
    EXPECT_FALSE(prefs->value(NotificationsService::kEnabledKey).toBool());
}

TEST_F(NotificationsServiceTest, LoginAlertsWithinTheGraceAreNeverShown)
{
    alerts = Json::parse(R"([{"created_at": "2026-01-15T08:00:00Z", "token": "old"}])");
    signIn();
    runTask(service->start());
    ASSERT_TRUE(waitForPolls(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service->polling(); }, 5000));
    EXPECT_EQ(service->lastLoginAlert(), "2026-01-15T08:00:00Z");

    alerts.push_back(Json::parse(R"({"created_at": "2026-01-15T09:00:30Z", "token": "early"})"));
    pollNow(); // within 180 s of signing in
    EXPECT_TRUE(notifier.shown.isEmpty());
    EXPECT_EQ(service->lastLoginAlert(), "2026-01-15T09:00:30Z");

    clock.advance(std::chrono::seconds(200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service->polling(); }, 5000));
    alerts = Json::parse(R"([
        {"created_at": "2026-01-15T09:05:00Z", "token": "t1", "status": "blocked"},
        {"created_at": "2026-01-15T09:06:00Z", "status": "pending"},
        {"created_at": "2026-01-15T09:07:00Z", "token": "t3", "device": "Mac", "browser": "Safari",
         "city": "Gent", "country": "BE"},
        {"created_at": "2026-01-15T09:08:00Z", "token": "t4"}])");
    pollNow();
    // Only the first two new alerts are considered; neither of them is showable.
    EXPECT_TRUE(notifier.shown.isEmpty());
    alerts = Json::parse(R"([{"created_at": "2026-01-15T09:09:00Z", "token": "t5", "device": "Mac",
                              "browser": "Safari", "city": "Gent", "country": "BE"}])");
    pollNow();
    ASSERT_EQ(notifier.shown.size(), 1);
    EXPECT_EQ(notifier.shown[0].id, "pv-login-t5");
    EXPECT_EQ(notifier.shown[0].body, "Mac · Safari · Gent, BE");
}

TEST_F(NotificationsServiceTest, SignOutStopsPollingAndKeepsTheMarkers)
{
    items.push_back(notification(5));
    signIn();
    runTask(service->start());
    ASSERT_TRUE(waitForPolls(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service->polling(); }, 5000));
    signOut();
    EXPECT_FALSE(service->signedInAt());
    clock.advance(std::chrono::seconds(600));
    processEvents();
    EXPECT_EQ(polls(0), 1);
    EXPECT_EQ(service->lastNotifiedId(), 5);
}

TEST_F(NotificationsServiceTest, PlainTextOfMarkup)
{
    EXPECT_EQ(NotificationsService::plain("<p>Hello</p>\n<br/>  world  "), "Hello world");
    EXPECT_EQ(NotificationsService::plain("a<b"), "a<b");
}

} // namespace pv::test
