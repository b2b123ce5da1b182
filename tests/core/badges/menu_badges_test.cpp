#include "core/badges/menu_badges.h"
#include "core/badges/quote_requests_flags.h"
#include "core/counts/unread_counts.h"
#include "support/fake_clock.h"
#include "support/signed_in_session.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace pv::test {

class MenuBadgesTest : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        route("GET", "/peppol/stats", Json{{"data", Json{{"stats", Json{{"pending_import", 4}}}}}});
        route("GET", "/todo-tasks", Json{{"counts", Json{{"overdue", 2}}}});
        server.collection("agenda/events");
        server.collection("documents");
        server.collection("customers");
        badges = std::make_unique<MenuBadges>(*session, flags);
        badges->viewSize = [] { return std::optional<QSizeF>(QSizeF(1280, 800)); };
    }
    void TearDown() override
    {
        badges.reset();
        SignedInFixture::TearDown();
    }
    // Moves the fake clock and lets a refresh it started finish.
    bool advanceAndWaitForRefresh(std::chrono::milliseconds by)
    {
        QSignalSpy spy(badges.get(), &MenuBadges::changed);
        clock.advance(by);
        return spy.wait(15000); // thirteen requests to the stand-in: slow on a loaded machine
    }
    size_t refreshes() const { return requests("GET", "/peppol/stats"); }

    FakeClock clock;
    QuoteRequestsFlags flags;
    std::unique_ptr<MenuBadges> badges;
};

TEST_F(MenuBadgesTest, WritesUnderCountedPathsWithinTwoSecondsGiveOneRefresh)
{
    signIn();
    badges->start();
    ASSERT_TRUE(advanceAndWaitForRefresh(MenuBadges::kScheduleDelay));
    ASSERT_EQ(refreshes(), 1u);
    EXPECT_EQ(badges->peppolPendingImport, 4);
    EXPECT_EQ(badges->todoOverdue, 2);

    // Real writes through the client: its write hook reaches the badges.
    for (int i = 0; i < 3; ++i) {
        runTask(client->post(QStringLiteral("/agenda/events"), Json{{"title", "Rappeler"}}));
        clock.advance(std::chrono::milliseconds(900));
        processEvents();
    }
    EXPECT_EQ(refreshes(), 1u); // 1.8 s after the first write: still waiting
    clock.advance(std::chrono::milliseconds(1000));
    processEvents();
    EXPECT_EQ(refreshes(), 1u); // the last write pushed it to 2 s after itself
    ASSERT_TRUE(advanceAndWaitForRefresh(std::chrono::milliseconds(200)));
    EXPECT_EQ(refreshes(), 2u);

    // A path outside the counted ones changes nothing.
    runTask(client->post(QStringLiteral("/customers"), Json{{"name", "Dupont"}}));
    clock.advance(std::chrono::seconds(5));
    processEvents();
    EXPECT_EQ(refreshes(), 2u);
}

TEST_F(MenuBadgesTest, AWriteUnderASlowPathMakesTheSlowGroupDueAgain)
{
    signIn();
    badges->start();
    ASSERT_TRUE(advanceAndWaitForRefresh(MenuBadges::kScheduleDelay));
    EXPECT_EQ(requests("GET", "/stock/overview"), 1u);
    ASSERT_TRUE(advanceAndWaitForRefresh(std::chrono::seconds(300))); // periodic: slow group 300 s old
    EXPECT_EQ(requests("GET", "/stock/overview"), 1u);
    runTask(client->post(QStringLiteral("/documents"), Json{{"type", "invoice"}}));
    ASSERT_TRUE(advanceAndWaitForRefresh(MenuBadges::kAfterWriteDelay));
    EXPECT_EQ(requests("GET", "/stock/overview"), 2u);
}

TEST_F(MenuBadgesTest, AShopSwitchDuringARefreshDropsTheOldShopsAnswers)
{
    server.addFault("GET", "/peppol/stats", StandinFault::delayed(std::chrono::milliseconds(300)));
    signIn();
    badges->start();
    badges->setShop(7);
    QTimer::singleShot(100, badges.get(), [this] { badges->setShop(9); });
    runTask(badges->refresh());
    EXPECT_EQ(badges->shopId(), std::optional<qint64>(9));
    EXPECT_EQ(badges->peppolPendingImport, 0); // the answer for shop 7 was dropped
    EXPECT_FALSE(badges->lastRefreshAt);
    server.clearFaults();
    ASSERT_TRUE(advanceAndWaitForRefresh(MenuBadges::kScheduleDelay)); // the new shop's refresh
    EXPECT_EQ(badges->peppolPendingImport, 4);
}

TEST_F(MenuBadgesTest, RefreshIfStaleAndSignOut)
{
    signIn();
    badges->start();
    ASSERT_TRUE(advanceAndWaitForRefresh(MenuBadges::kScheduleDelay));
    clock.advance(std::chrono::seconds(30));
    badges->refreshIfStale();
    processEvents();
    EXPECT_EQ(refreshes(), 1u);
    QSignalSpy spy(badges.get(), &MenuBadges::changed);
    clock.advance(std::chrono::seconds(20));
    badges->refreshIfStale();
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(refreshes(), 2u);

    signOut();
    EXPECT_EQ(badges->peppolPendingImport, 0);
    EXPECT_FALSE(badges->shopId());
    clock.advance(std::chrono::seconds(600));
    processEvents();
    EXPECT_EQ(refreshes(), 2u);
}

TEST_F(MenuBadgesTest, BankRuleCountsAnExpiredBanksAccountOnce)
{
    badges->applyBank(Json::parse(R"({
        "expired_banks": [{"account_ids": [1, "2"]}, {"name": "x"}],
        "accounts": [
            {"id": 1, "needs_reconnect": true},
            {"id": 3, "sync_status": "REVOKED"},
            {"id": 4, "sync_status": "disconnected"},
            {"id": 5, "sync_expires_soon": "1"},
            {"id": 6, "sync_status": "ok"}
        ]})"));
    EXPECT_EQ(badges->bankExpired, 3);
    EXPECT_EQ(badges->bankExpiring, 2);
}

TEST_F(MenuBadgesTest, BadgesOfEntriesAndTheirMerging)
{
    UnreadCounts counts(*session);
    badges->todoOverdue = 2;
    badges->agendaToday = 3;
    badges->clockAnomalies = 1;
    badges->bankExpiring = 1;

    EXPECT_EQ(badges->badgeFor("hr", {}, counts), MenuBadge::flagged(MenuBadgeTone::warning, "Pointages en anomalie"));
    badges->hrRemindersDue = 1;
    EXPECT_EQ(badges->badgeFor("hr", {}, counts), MenuBadge::counted(1, QStringLiteral("Éléments RH à traiter")));

    // Two counts add up without a label; a warning beats counts and drops its number.
    EXPECT_EQ(badges->badgeFor("work", {"todo", "agenda"}, counts), MenuBadge::counted(5, std::nullopt));
    EXPECT_EQ(badges->badgeFor("work", {"todo", "bank-accounts"}, counts)->tone, MenuBadgeTone::warning);
    EXPECT_FALSE(badges->badgeFor("unknown", {}, counts));
    EXPECT_FALSE(badges->badgeFor("messenger", {}, counts)); // zero shows nothing

    const MenuBadge count = MenuBadge::counted(2, QStringLiteral("a"));
    const MenuBadge warning = MenuBadge::flagged(MenuBadgeTone::warning, QStringLiteral("w"));
    const MenuBadge warning2 = MenuBadge::flagged(MenuBadgeTone::warning, QStringLiteral("w2"));
    const MenuBadge error = MenuBadge::flagged(MenuBadgeTone::error, QStringLiteral("e"));
    EXPECT_EQ(MenuBadge::merge(count, error), error);
    EXPECT_EQ(MenuBadge::merge(error, count), error);
    EXPECT_EQ(MenuBadge::merge(warning, error), error);
    EXPECT_EQ(MenuBadge::merge(count, warning), warning);
    EXPECT_EQ(MenuBadge::merge(warning, warning2), warning);
    EXPECT_EQ(MenuBadge::merge(std::nullopt, count), count);
    EXPECT_EQ(menuBadgeToneName(MenuBadgeTone::error), "MenuBadgeTone.error");
}

TEST_F(MenuBadgesTest, QuoteRequestsFollowTheFlags)
{
    flags.setEnabled(true);
    route("GET", "/quote-requests/status", Json{{"enabled", true}, {"unread", 3}});
    signIn();
    badges->start();
    ASSERT_TRUE(advanceAndWaitForRefresh(MenuBadges::kScheduleDelay));
    EXPECT_EQ(flags.unread(), 3);
    EXPECT_EQ(badges->quoteRequestsUnread, 3);
    flags.setUnread(-4);
    EXPECT_EQ(flags.unread(), 0);
    EXPECT_EQ(badges->quoteRequestsUnread, 0);
}

TEST_F(MenuBadgesTest, MarkingTransactionsSeenKeepsTheMarkAndRepeatsAFailedPost)
{
    route("GET", "/transactions/seen", Json{{"unseen", 6}});
    int seenPosts = 0;
    bool seenFails = true;
    server.addRoute("POST", "/transactions/seen", [&](const StandinRequest &) {
        ++seenPosts;
        if (seenFails)
            return StandinResponse::json(200, Json{{"success", false}});
        return StandinResponse::json(200, Json{{"success", true}, {"previous_seen_at", "2026-01-14T08:30:00Z"}});
    });
    signIn();
    badges->start();
    ASSERT_TRUE(advanceAndWaitForRefresh(MenuBadges::kScheduleDelay));
    EXPECT_EQ(badges->unseenTransactions, 6);

    // "success" false: the mark is not taken and the POST stays due.
    EXPECT_FALSE(runTask(badges->markTransactionsSeen()));
    EXPECT_EQ(badges->unseenTransactions, 0);
    EXPECT_TRUE(badges->seenPostPending);
    // The POST is a write under "/transactions": the refresh 2 s later repeats
    // it first; until it succeeds the server's count is not taken.
    ASSERT_TRUE(advanceAndWaitForRefresh(MenuBadges::kAfterWriteDelay));
    EXPECT_EQ(seenPosts, 2);
    EXPECT_EQ(badges->unseenTransactions, 0);

    seenFails = false;
    const std::optional<QDateTime> seenAt = runTask(badges->markTransactionsSeen());
    const QDateTime expected(QDate(2026, 1, 14), QTime(8, 30), Qt::UTC);
    ASSERT_TRUE(seenAt);
    EXPECT_EQ(*seenAt, expected);
    // The answer is a copy: the badges keep their own mark.
    ASSERT_TRUE(badges->transactionsSeenAt);
    EXPECT_EQ(*badges->transactionsSeenAt, expected);
    EXPECT_FALSE(badges->seenPostPending);
}

} // namespace pv::test
