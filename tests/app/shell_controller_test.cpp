#include "core/i18n/pv_i18n.h"
#include "shell_controller_fixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace pv {
namespace {

using test::ShellControllerFixture;
using ShellControllerTest = ShellControllerFixture;

TEST_F(ShellControllerTest, RefreshFansOutOnceAndPollsOnlyNotifications)
{
    start();
    ASSERT_TRUE(shell->loaded());
    EXPECT_EQ(shell->currentShopId(), 42);
    EXPECT_EQ(shell->shopName(), QStringLiteral("Menuiserie Dupont"));
    EXPECT_TRUE(shell->profileSettled());
    const char *fannedOut[] = {"/user/profile",         "/bank-sync/status",     "/peppol/settings",
                               "/document-types",       "/notifications",        "/store-sav/status",
                               "/quote-requests/status", "/team/abilities",      "/hero-alerts"};
    for (const char *path : fannedOut) {
        SCOPED_TRACE(path);
        EXPECT_EQ(requests("GET", QString::fromLatin1(path)), 1u);
    }
    const auto hero = server.journalFor("GET", QStringLiteral("/hero-alerts"));
    ASSERT_EQ(hero.size(), 1u);
    EXPECT_EQ(hero.front().rawQuery, QByteArray("lang=fr&shop_id=42"));

    // The 60 s poll reloads the notifications and nothing else.
    clock.advance(std::chrono::seconds(60));
    ASSERT_TRUE(test::TaskRunner::waitUntil([this] { return requests("GET", QStringLiteral("/notifications")) == 2; }));
    for (const char *path : fannedOut) {
        SCOPED_TRACE(path);
        if (QLatin1String(path) != QLatin1String("/notifications")) {
            EXPECT_EQ(requests("GET", QString::fromLatin1(path)), 1u);
        }
    }
    // Signing out stops the poll and clears what belonged to the user.
    signOut();
    EXPECT_FALSE(shell->profile().has_value());
    EXPECT_GE(cacheClears, 1);
    clock.advance(std::chrono::seconds(120));
    test::processEvents();
    EXPECT_EQ(requests("GET", QStringLiteral("/notifications")), 2u);
}

TEST_F(ShellControllerTest, SwitchShopClearsCachesAndReadsMeAgain)
{
    struct Row
    {
        const char *what;
        bool refused;
        qint64 shopAfter;
    };
    const Row rows[] = {{"accepted", false, 43}, {"default-shop fails with 500", true, 42}};
    start();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        server.clearFaults();
        if (row.refused)
            server.addFault("POST", QStringLiteral("/user/default-shop"), StandinFault::answer(500));
        server.clearJournal();
        const int clearsBefore = cacheClears;
        const int switchesBefore = shell->switchCount();
        const qint64 target = shell->currentShopId() == 42 ? 43 : 42;
        QList<bool> switchingSeen;
        auto link = QObject::connect(shell.get(), &OfflineShell::changed,
                                     [this, &switchingSeen] { switchingSeen.append(shell->switching()); });
        test::runTask(shell->switchShop(target));
        QObject::disconnect(link);
        EXPECT_EQ(cacheClears, clearsBefore + 1);
        EXPECT_EQ(shell->switchCount(), switchesBefore + 1);
        EXPECT_FALSE(shell->switching());
        ASSERT_FALSE(switchingSeen.isEmpty());
        EXPECT_TRUE(switchingSeen.first());
        // The POST comes first, then "/me" and the profile are read again.
        std::vector<QString> order;
        for (const auto &entry : server.journal()) {
            if (entry.path == "/user/default-shop" || entry.path == "/me" || entry.path == "/user/profile")
                order.push_back(QString::fromLatin1(entry.method + ' ' + entry.path));
        }
        ASSERT_GE(order.size(), 3u);
        EXPECT_EQ(order[0], QStringLiteral("POST /user/default-shop"));
        EXPECT_EQ(order[1], QStringLiteral("GET /me"));
        EXPECT_EQ(order[2], QStringLiteral("GET /user/profile"));
        EXPECT_EQ(shell->currentShopId(), row.refused ? target == 42 ? 43 : 42 : target);
    }
    // Switching to the current company does nothing.
    server.clearJournal();
    test::runTask(shell->switchShop(*shell->currentShopId()));
    EXPECT_EQ(requests("POST", QStringLiteral("/user/default-shop")), 0u);
}

TEST_F(ShellControllerTest, OlderHeroAlertAnswerIsDropped)
{
    start();
    std::vector<StandinResponder> held;
    server.addAsyncRoute("GET", QStringLiteral("/hero-alerts"),
                         [&held](const StandinRequest &, StandinResponder respond) { held.push_back(std::move(respond)); });
    auto alerts = [](const char *title) {
        return Json{{"alerts", Json::array({Json{{"id", 1}, {"title", title}, {"text", "x"}, {"dismiss_key", title}}})}};
    };
    test::TaskRunner older(shell->refreshHeroAlerts());
    clock.advance(std::chrono::seconds(5));
    test::TaskRunner newer(shell->refreshHeroAlerts());
    ASSERT_TRUE(test::TaskRunner::waitUntil([&held] { return held.size() == 2; }));
    held[1](StandinResponse::json(200, alerts("newer")));
    ASSERT_TRUE(newer.wait());
    held[0](StandinResponse::json(200, alerts("older")));
    ASSERT_TRUE(older.wait());
    ASSERT_EQ(shell->heroAlerts().size(), 1);
    EXPECT_EQ(shell->heroAlerts().first().title, QStringLiteral("newer"));

    // An answer for the company left behind is dropped too.
    test::TaskRunner stale(shell->refreshHeroAlerts());
    ASSERT_TRUE(test::TaskRunner::waitUntil([&held] { return held.size() == 3; }));
    Json &user = *server.user(userId);
    user["default_shop_id"] = 43;
    UserProfile moved = *shell->profile();
    moved.user.defaultShopId = 43;
    shell->applyProfile(moved);
    held[2](StandinResponse::json(200, alerts("stale")));
    ASSERT_TRUE(stale.wait());
    EXPECT_EQ(shell->heroAlerts().first().title, QStringLiteral("newer"));
}

TEST_F(ShellControllerTest, BankBannerSnoozeLastsSevenDaysPerCompany)
{
    start();
    ASSERT_TRUE(shell->bankMissing());
    ASSERT_TRUE(shell->bankMissingBannerVisible());
    shell->dismissBankMissingBanner();
    const QDateTime dismissedAt = clock.now();
    struct Row
    {
        const char *what;
        qint64 afterMs;
        qint64 shop;
        bool visible;
    };
    const Row rows[] = {
        {"at once", 0, 42, false},
        {"one millisecond short of 7 days", ShellController::kSnoozeMs - 1, 42, false},
        {"exactly 7 days", ShellController::kSnoozeMs, 42, true},
        {"another company keeps its banner", 0, 43, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        clock.setNow(dismissedAt.addMSecs(row.afterMs));
        UserProfile profile = *shell->profile();
        profile.user.defaultShopId = row.shop;
        shell->applyProfile(profile);
        EXPECT_EQ(shell->bankMissingBannerVisible(), row.visible);
        EXPECT_EQ(shell->shellAlerts().contains(ShellAlertKind::bankMissing), row.visible);
    }
    // The snooze is kept in the preferences, so a new controller sees it.
    clock.setNow(dismissedAt.addDays(1));
    ShellController again(ShellController::Deps{*repos, *session, storeSav, quoteRequests, teams, prefs.get(), nullptr});
    test::runTask(again.load());
    EXPECT_TRUE(again.bankMissing());
    EXPECT_FALSE(again.bankMissingBannerVisible());
}

TEST_F(ShellControllerTest, OverlappingLanguageChangesEndInTheLastOne)
{
    start();
    std::vector<StandinResponder> held;
    std::vector<Json> bodies;
    server.addAsyncRoute("POST", QStringLiteral("/user/profile/update"),
                         [&held, &bodies](const StandinRequest &request, StandinResponder respond) {
                             bodies.push_back(request.jsonObject());
                             held.push_back(std::move(respond));
                         });
    test::TaskRunner dutch(shell->setLanguage(QStringLiteral("nl")));
    EXPECT_EQ(shell->languageCode(), QStringLiteral("nl"));
    test::TaskRunner german(shell->setLanguage(QStringLiteral("DE-de")));
    EXPECT_EQ(PvI18n::instance().language(), QStringLiteral("de"));
    ASSERT_TRUE(test::TaskRunner::waitUntil([&held] { return held.size() == 2; }));
    EXPECT_EQ(bodies[0], (Json{{"language_id", 4}}));
    EXPECT_EQ(bodies[1], (Json{{"language_id", 3}}));
    held[0](StandinResponse::json(200, Json{{"user", Json{{"id", userId}, {"language_id", 4}}}}));
    ASSERT_TRUE(dutch.wait());
    EXPECT_EQ(shell->languageOverride(), std::optional<QString>(QStringLiteral("de")))
        << "the Dutch save must not clear the German choice";
    held[1](StandinResponse::json(200, Json{{"user", Json{{"id", userId}, {"language_id", 3}}}}));
    ASSERT_TRUE(german.wait());
    EXPECT_FALSE(shell->languageOverride().has_value());
    EXPECT_EQ(PvI18n::instance().language(), QStringLiteral("de"));
    test::runTask(PvI18n::instance().setLanguage(QStringLiteral("fr")));
}

TEST_F(ShellControllerTest, SimplifiedModeAnswersWhetherTheSaveWorked)
{
    start();
    struct Row
    {
        const char *what;
        bool updateFails;
        bool answer;
    };
    const Row rows[] = {{"saved", false, true}, {"update refused while the profile reads", true, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        server.clearFaults();
        if (row.updateFails)
            server.addFault("POST", QStringLiteral("/user/profile/update"), StandinFault::answer(500));
        server.clearJournal();
        EXPECT_EQ(test::runTask(shell->setSimplifiedMode(true)), row.answer);
        EXPECT_EQ(requests("GET", QStringLiteral("/user/profile")), 1u) << "the profile is read again either way";
        EXPECT_EQ(shell->simplifiedMode(), !row.updateFails);
        Json &user = *server.user(userId);
        user["simplified_mode"] = false;
    }
}

TEST_F(ShellControllerTest, RoleLabels)
{
    struct Row
    {
        Json role;
        const char *label;
    };
    const Row rows[] = {{Json(1), "Super Admin"}, {Json(4), nullptr}, {Json(), nullptr},
                        {Json(6), "Rôle 6"},     {Json(8), "Fiduciaire"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.role.dump());
        Json user = Json::object();
        user["id"] = userId;
        if (!row.role.is_null())
            user["role_id"] = row.role;
        test::runTask(session->adoptToken(server.issueToken(userId), user));
        const auto label = shell->roleLabel();
        EXPECT_EQ(label ? label->toStdString() : std::string("(none)"),
                  row.label ? std::string(row.label) : std::string("(none)"));
    }
    EXPECT_EQ(shell->email(), QString());
}

} // namespace
} // namespace pv
