#include "core/counts/app_icon_badge.h"
#include "core/counts/unread_counts.h"
#include "core/presence/app_presence.h"
#include "support/fake_clock.h"
#include "support/signed_in_session.h"

#include <QSignalSpy>
#include <QTest>

namespace pv::test {

namespace {

class RecordingBadge final : public AppIconBadge
{
public:
    bool supported() override { return true; }
    void setCount(int count) override { shown.push_back(count); }
    std::vector<int> shown;
};

} // namespace

class UnreadCountsTest : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        route("GET", "/notifications/counts",
              Json::parse(R"({"notifications_unread": 5, "messages_unread": 2, "no_shop_unread": 1,
                              "default_shop_id": 7,
                              "by_shop": [{"shop_id": 7, "name": "Gent", "unread": 3}, {"id": 8, "unread": 1}]})"));
        route("GET", "/messenger/poll", Json{{"timestamp", "2026-01-15T09:00:00Z"}, {"unread_total", 2},
                                             {"notifications_unread", 5}});
        counts = std::make_unique<UnreadCounts>(*session);
        counts->setIconBadge(&badge);
    }
    void TearDown() override
    {
        counts.reset();
        SignedInFixture::TearDown();
    }
    bool waitFor(size_t countsRequests, size_t pollRequests)
    {
        return QTest::qWaitFor(
            [&] {
                return requests("GET", "/notifications/counts") >= countsRequests &&
                       requests("GET", "/messenger/poll") >= pollRequests && counts->notifications() == 5;
            },
            5000);
    }

    FakeClock clock;
    RecordingBadge badge;
    std::unique_ptr<UnreadCounts> counts;
};

TEST_F(UnreadCountsTest, SignInFetchesBothAndSignOutZeroesSilently)
{
    signIn();
    counts->start();
    ASSERT_TRUE(waitFor(1, 1));
    processEvents();
    EXPECT_EQ(counts->messages(), 2);
    EXPECT_EQ(counts->noShop(), 1);
    EXPECT_EQ(counts->byShop().size(), 2u);
    EXPECT_EQ(counts->byShop().at(7).unread, 3);
    EXPECT_EQ(counts->defaultShopId(), std::optional<qint64>(7));
    EXPECT_EQ(counts->pulse(), 1); // one rise, whatever its size
    EXPECT_EQ(counts->pollSince()->toUTC(), QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC));
    clock.advance(UnreadCounts::kBadgeDelay);
    EXPECT_EQ(badge.shown, std::vector<int>{7});

    // A read toggle of a shop's notification: total and shop lowered, no pulse.
    counts->bumpNotifications(-1, 7);
    counts->bumpNotifications(-9, 8);
    EXPECT_EQ(counts->notifications(), 0);
    EXPECT_EQ(counts->byShop().at(7).unread, 2);
    EXPECT_EQ(counts->byShop().at(8).unread, 0);
    EXPECT_EQ(counts->pulse(), 1);

    signOut();
    EXPECT_EQ(counts->messages(), 0);
    EXPECT_TRUE(counts->byShop().empty());
    EXPECT_EQ(counts->pulse(), 1);
    EXPECT_FALSE(counts->pollSince());
    clock.advance(UnreadCounts::kBadgeDelay);
    EXPECT_EQ(badge.shown.back(), 0);
    clock.advance(std::chrono::seconds(300));
    processEvents();
    EXPECT_EQ(requests("GET", "/messenger/poll"), 1u);
}

TEST_F(UnreadCountsTest, PollsOnTheirIntervalsAndStopPollingInTheBackground)
{
    signIn();
    counts->start();
    ASSERT_TRUE(waitFor(1, 1));
    clock.advance(UnreadCounts::kPollInterval);
    ASSERT_TRUE(waitFor(1, 2));
    // The poll sends back the server time of the previous one.
    EXPECT_EQ(server.journalFor("GET", "/messenger/poll").back().queryValue("since"), "2026-01-15T09:00:00.000Z");

    AppPresence::setBackground(true);
    clock.advance(UnreadCounts::kPollInterval);
    processEvents();
    EXPECT_EQ(requests("GET", "/messenger/poll"), 2u);
    AppPresence::setBackground(false); // back in front: poll and refresh at once
    ASSERT_TRUE(waitFor(2, 3));
}

TEST_F(UnreadCountsTest, APollWithAnotherNotificationCountRefreshesTheShops)
{
    signIn();
    counts->start();
    ASSERT_TRUE(waitFor(1, 1));
    counts->applyPoll(Json{{"notifications_unread", 5}});
    processEvents();
    EXPECT_EQ(requests("GET", "/notifications/counts"), 1u);
    counts->applyPoll(Json{{"notifications_unread", 6}, {"unread_count", 4}});
    EXPECT_EQ(counts->messages(), 4);
    ASSERT_TRUE(waitFor(2, 1));

    counts->applyCounts(Json{{"notifications_unread", 1}}); // no "by_shop": the map empties
    EXPECT_TRUE(counts->byShop().empty());
    counts->applyCounts(Json{{"messages_unread", 9}}); // neither key: ignored
    EXPECT_EQ(counts->messages(), 2);                    // as the refresh gave it
}

TEST_F(UnreadCountsTest, ARefusedTokenMakesTheSessionCheckItself)
{
    server.addRoute("GET", "/notifications/counts",
                    [](const StandinRequest &) { return StandinResponse::json(401, Json{{"message", "expired"}}); });
    signIn();
    const size_t checksBefore = requests("GET", "/me");
    counts->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("GET", "/me") > checksBefore; }, 5000));
    processEvents();
    // The stand-in still knows the token: the session stays, the counts are unchanged.
    EXPECT_EQ(session->state(), SessionState::signedIn);
    EXPECT_EQ(counts->byShop().size(), 0u);
}

} // namespace pv::test
