#include "core/badges/quote_requests_flags.h"
#include "core/badges/store_sav_flags.h"
#include "core/badges/teams_flags.h"
#include "app_test_support.h"
#include "support/signed_in_session.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace pv {
namespace {

class ShellFlagsTest : public test::SignedInFixture
{
protected:
    // Holds every answer of `path` until the test releases it.
    void hold(const QString &path)
    {
        server.addAsyncRoute("GET", path, [this](const StandinRequest &, StandinResponder respond) {
            held.push_back(std::move(respond));
        });
    }
    bool waitForHeld(size_t count)
    {
        return test::TaskRunner::waitUntil([this, count] { return held.size() >= count; });
    }
    std::vector<StandinResponder> held;
};

TEST_F(ShellFlagsTest, QuoteRequestsReadTheTruthyRule)
{
    struct Row
    {
        const char *answer;
        bool enabled;
        bool ai;
        int unread;
    };
    const Row rows[] = {
        {R"({"enabled": "1", "ai_available": "yes", "unread": "4"})", true, false, 4},
        {R"({"enabled": 1.0})", true, false, 0},
        {R"({"enabled": true, "ai_available": "true", "unread": 7.9})", true, true, 7},
        {R"({"enabled": "TRUE", "ai_available": " true", "unread": null})", false, false, 0},
        {R"({"enabled": 2, "ai_available": "on", "unread": "x"})", false, false, 0},
        {R"([true])", false, false, 0},
    };
    signIn();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.answer);
        const Json answer = Json::parse(row.answer);
        server.addRoute("GET", QStringLiteral("/quote-requests/status"),
                        [answer](const StandinRequest &) { return StandinResponse::json(200, answer); });
        QuoteRequestsFlags flags;
        test::runTask(flags.load(*client));
        EXPECT_EQ(flags.enabled(), row.enabled);
        EXPECT_EQ(flags.aiAvailable(), row.ai);
        EXPECT_EQ(flags.unread(), row.unread);
        EXPECT_EQ(flags.allowsSlug(QStringLiteral("quote-requests")), row.enabled);
        EXPECT_TRUE(flags.allowsSlug(QStringLiteral("customers")));
    }
}

TEST_F(ShellFlagsTest, StoreSavSlugsFollowTheirSwitch)
{
    signIn();
    server.addRoute("GET", QStringLiteral("/store-sav/status"), [](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"store_enabled", "1"}, {"sav_enabled", true}, {"connect_enabled", 0}});
    });
    StoreSavFlags flags;
    QSignalSpy changes(&flags, &StoreSavFlags::changed);
    test::runTask(flags.load(*client));
    EXPECT_TRUE(flags.loaded());
    struct Row
    {
        const char *slug;
        bool allowed;
    };
    const Row rows[] = {
        {"storesav-store-desk", true}, {"storesav-dashboard", true}, {"storesav-sav-tickets", true},
        {"storesav-aftersales", true}, {"storesav-connect", false}, {"storesav-other", false},
        {"customers", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.slug);
        EXPECT_EQ(flags.allowsSlug(QString::fromLatin1(row.slug)), row.allowed);
    }
    EXPECT_EQ(changes.count(), 1);
    // The same answer again: cleared at the start of the load, then set again.
    test::runTask(flags.load(*client));
    EXPECT_EQ(changes.count(), 3);
    flags.reset();
    flags.reset();
    EXPECT_EQ(changes.count(), 4);
    EXPECT_FALSE(flags.loaded());
}

TEST_F(ShellFlagsTest, TeamsAbilitiesAreReadUnderData)
{
    signIn();
    server.addRoute("GET", QStringLiteral("/team/abilities"), [](const StandinRequest &) {
        return StandinResponse::json(
            200, Json{{"data", Json{{"apps", Json{{"scheme", " "}, {"mac_app_store_url", "http://apps.apple.com/x"}}},
                                   {"is_employee", "1"},
                                   {"can_manage_settings", true},
                                   {"shop_id", "42"}}}});
    });
    TeamsFlags flags;
    test::runTask(flags.load(*client));
    EXPECT_TRUE(flags.loaded());
    EXPECT_TRUE(flags.isEmployee());
    EXPECT_TRUE(flags.isManager());
    EXPECT_EQ(flags.shopId(), 42);
    EXPECT_EQ(flags.scheme(), QStringLiteral("pelvaro-team"));
    EXPECT_TRUE(flags.macAppStoreUrl().isEmpty()) << "only https store addresses are kept";
}

// Two loads whose answers come back in reverse order: the second is kept,
// whichever flag set it is. A reset drops an answer still awaited.
TEST_F(ShellFlagsTest, LateAnswersOfOlderLoadsAreDropped)
{
    signIn();
    struct Row
    {
        const char *what;
        const char *path;
        std::function<std::unique_ptr<ServerFlags>()> make;
        std::function<bool(ServerFlags &)> on;
        Json first;
        Json second;
    };
    const Row rows[] = {
        {"quote requests", "/quote-requests/status", [] { return std::make_unique<QuoteRequestsFlags>(); },
         [](ServerFlags &f) { return static_cast<QuoteRequestsFlags &>(f).enabled(); }, Json{{"enabled", false}},
         Json{{"enabled", true}}},
        {"store", "/store-sav/status", [] { return std::make_unique<StoreSavFlags>(); },
         [](ServerFlags &f) { return static_cast<StoreSavFlags &>(f).storeEnabled(); }, Json{{"store_enabled", false}},
         Json{{"store_enabled", true}}},
        {"teams", "/team/abilities", [] { return std::make_unique<TeamsFlags>(); },
         [](ServerFlags &f) { return static_cast<TeamsFlags &>(f).isEmployee(); }, Json{{"is_employee", false}},
         Json{{"is_employee", true}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        held.clear();
        hold(QString::fromLatin1(row.path));
        auto flags = row.make();
        test::TaskRunner first(flags->load(*client));
        test::TaskRunner second(flags->load(*client));
        ASSERT_TRUE(waitForHeld(2));
        held[1](StandinResponse::json(200, row.second));
        ASSERT_TRUE(second.wait());
        held[0](StandinResponse::json(200, row.first));
        ASSERT_TRUE(first.wait());
        EXPECT_TRUE(row.on(*flags));

        test::TaskRunner third(flags->load(*client));
        ASSERT_TRUE(waitForHeld(3));
        flags->reset();
        held[2](StandinResponse::json(200, row.second));
        ASSERT_TRUE(third.wait());
        EXPECT_FALSE(row.on(*flags)) << "the answer of a load reset meanwhile is dropped";
    }
}

TEST_F(ShellFlagsTest, FailedLoadLeavesTheFlagsOff)
{
    signIn();
    QuoteRequestsFlags flags;
    server.addRoute("GET", QStringLiteral("/quote-requests/status"), [](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"enabled", true}, {"unread", 3}});
    });
    test::runTask(flags.load(*client));
    ASSERT_TRUE(flags.enabled());
    server.addFault("GET", QStringLiteral("/quote-requests/status"), StandinFault::answer(500));
    test::runTask(flags.load(*client));
    EXPECT_FALSE(flags.enabled());
    EXPECT_EQ(flags.unread(), 0);
    QSignalSpy changes(&flags, &QuoteRequestsFlags::changed);
    flags.setUnread(-1);
    EXPECT_EQ(changes.count(), 1) << "a different count notifies even when it is stored as 0";
    flags.setUnread(0);
    EXPECT_EQ(changes.count(), 1);
}

} // namespace
} // namespace pv
