#include "core/api/api_fixture.h"
#include "core/status/app_status_service.h"
#include "support/clock_driver.h"

namespace pv::test {

class AppStatusServiceTest : public ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        service.setApiRoot(server.baseUrlText());
    }
    void TearDown() override
    {
        // No check may outlive the test.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !service.checking(); }, 5000));
        service.dispose();
        ApiFixture::TearDown();
    }
    void answerStatus(int status, const Json &body)
    {
        route("GET", "/app-status", StandinResponse::json(status, body));
    }
    size_t statusRequests() const { return server.journalFor("GET", "/app-status").size(); }
    bool checkNow() { return runTask(service.check()); }

    FakeClock clock;
    AppStatusService service;
};

TEST_F(AppStatusServiceTest, ReadsAnnouncementsAndDerivesWhatTheScreensShow)
{
    answerStatus(200, Json{{"status", "MAINTENANCE"}, {"block_login", 1}, {"title", "Travaux"}});
    EXPECT_TRUE(checkNow());
    EXPECT_TRUE(service.maintenanceBlocking());
    EXPECT_FALSE(service.disruption());
    EXPECT_EQ(service.title(), QStringLiteral("Travaux"));

    answerStatus(200, Json{{"status", "maintenance"}});
    EXPECT_FALSE(checkNow());
    EXPECT_FALSE(service.maintenanceBlocking());
    EXPECT_TRUE(service.disruption());

    answerStatus(200, Json{{"status", "degraded"}, {"force_update", true}});
    EXPECT_TRUE(checkNow());
    EXPECT_EQ(service.status(), "ok");
    EXPECT_TRUE(service.updateRequired());

    answerStatus(200, Json{{"data", Json{{"status", "disruption"}, {"ends_at", "2026-01-15T12:00:00Z"}}}});
    checkNow();
    EXPECT_EQ(service.status(), "disruption");
    ASSERT_TRUE(service.endsAt());
    EXPECT_EQ(service.endsAt()->toUTC(), QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC));
}

TEST_F(AppStatusServiceTest, AnswersWithoutStatusResetOrKeepByTheirCode)
{
    struct Case
    {
        int code;
        Json body;
        QString after;
    };
    const std::vector<Case> cases = {
        {200, Json{{"note", "none"}}, "ok"},
        {500, Json{{"message", "boom"}}, "disruption"},
        {404, Json{{"message", "missing"}}, "ok"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        answerStatus(200, Json{{"status", "disruption"}, {"title", "Lenteur"}});
        checkNow();
        EXPECT_EQ(service.status(), "disruption");
        answerStatus(c.code, c.body);
        checkNow();
        EXPECT_EQ(service.status(), c.after);
        EXPECT_EQ(service.title(), QStringLiteral("Lenteur")); // the texts survive a reset
    }
}

TEST_F(AppStatusServiceTest, ADismissedDisruptionShowsAgainWhenItChanges)
{
    answerStatus(200, Json{{"status", "disruption"}, {"ends_at", "2026-01-15T12:00:00Z"}});
    checkNow();
    EXPECT_TRUE(service.disruptionVisible());
    service.dismissDisruption();
    EXPECT_FALSE(service.disruptionVisible());
    checkNow();
    EXPECT_FALSE(service.disruptionVisible());
    answerStatus(200, Json{{"status", "disruption"}, {"ends_at", "2026-01-15T14:00:00Z"}});
    checkNow();
    EXPECT_TRUE(service.disruptionVisible());
}

TEST_F(AppStatusServiceTest, PollsEvery30sDuringABlockingMaintenanceElseEvery300s)
{
    answerStatus(200, Json{{"status", "maintenance"}, {"block_login", true}});
    checkNow();
    clock.advance(std::chrono::seconds(29));
    EXPECT_EQ(statusRequests(), 1u);
    answerStatus(200, Json{{"status", "ok"}});
    clock.advance(std::chrono::seconds(1));
    ASSERT_TRUE(waitForRequests(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.checking(); }, 5000));
    EXPECT_FALSE(service.maintenanceBlocking());
    clock.advance(std::chrono::seconds(299));
    EXPECT_EQ(statusRequests(), 2u);
    clock.advance(std::chrono::seconds(1));
    EXPECT_TRUE(waitForRequests(3));
}

TEST_F(AppStatusServiceTest, AResumeChecksOnlyWhenTheLastAnswerIs20sOld)
{
    answerStatus(200, Json{{"status", "ok"}});
    checkNow();
    clock.advance(std::chrono::seconds(10));
    service.onResumed();
    processEvents();
    EXPECT_EQ(statusRequests(), 1u);
    clock.advance(std::chrono::seconds(15));
    service.onResumed();
    EXPECT_TRUE(waitForRequests(2));
}

TEST_F(AppStatusServiceTest, TheFirstCheckWaitsAtMost1200ms)
{
    StandinResponder held;
    server.addAsyncRoute("GET", "/app-status", [&held](const StandinRequest &, StandinResponder respond) {
        held = std::move(respond);
    }, StandinAccess::Public);
    const QDateTime started = clock.now();
    service.start(server.baseUrlText());
    runWithClock(service.firstCheck(), clock);
    EXPECT_LE(started.msecsTo(clock.now()), 1300);
    EXPECT_GE(started.msecsTo(clock.now()), 1200);
    EXPECT_TRUE(service.checking());
    ASSERT_TRUE(bool(held));
    held(StandinResponse::json(200, Json{{"status", "maintenance"}, {"block_login", true}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.checking(); }, 5000));
    EXPECT_TRUE(service.maintenanceBlocking());
}

TEST_F(AppStatusServiceTest, AFailedCheckKeepsTheStateAndSendsNoToken)
{
    client->setToken(QStringLiteral("secret-token"));
    answerStatus(200, Json{{"status", "disruption"}});
    service.start(server.baseUrlText());
    runWithClock(service.firstCheck(), clock);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.checking(); }, 5000));
    EXPECT_EQ(service.status(), "disruption");
    const StandinJournalEntry entry = server.journalFor("GET", "/app-status").front();
    EXPECT_TRUE(standinHeaderValue(entry.headers, "Authorization").isEmpty());
    EXPECT_TRUE(standinHeaderValue(entry.headers, "X-PV-Client").isEmpty());

    server.addFault("GET", "/app-status", StandinFault::answer(502).withBody("text/html", "<html>bad gateway"));
    checkNow();
    EXPECT_EQ(service.status(), "disruption");
}

} // namespace pv::test
