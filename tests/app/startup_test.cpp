#include "app/shell/app_shell.h"
#include "app/status/app_status_gate.h"
#include "app/routing/router.h"
#include "app/shell/page_host.h"
#include "app/shell/shell_controller.h"
#include "app_composition_fixture.h"
#include "app_test_support.h"
#include "core/presence/app_presence.h"
#include "core/session/company_caches.h"

#include <QLabel>
#include <QSignalSpy>
#include <qcoro/qcorosignal.h>
#include <gtest/gtest.h>

namespace pv::test {
namespace {

// A start whose two slow waits never end by themselves.
class StartupHangingTest : public AppCompositionFixture
{
protected:
    StartupUpward makeUpward() override
    {
        StartupUpward upward;
        upward.offlineStart = [this] { return never(&offlineGate); };
        upward.appLockLoad = [this] { return never(&appLockGate); };
        return upward;
    }
    bool startInSetUp() const override { return false; }

    static QCoro::Task<void> never(QObject *gate)
    {
        co_await qCoro(gate, &QObject::destroyed);
    }

    QObject offlineGate;
    QObject appLockGate;
};

TEST_F(StartupHangingTest, RootViewAppearsAfterFourPlusThreeSeconds)
{
    TaskRunner starting(app->start());
    struct Step
    {
        std::chrono::milliseconds advance;
        bool shown;
    };
    const Step steps[] = {{3999ms, false}, {1ms, false}, {2999ms, false}, {1ms, true}};
    std::chrono::milliseconds elapsed{0};
    for (const Step &step : steps) {
        elapsed += step.advance;
        SCOPED_TRACE(elapsed.count());
        clock.advance(step.advance);
        processEvents();
        EXPECT_EQ(app->rootShown(), step.shown);
    }
    ASSERT_TRUE(starting.wait());
    ASSERT_NE(app->router(), nullptr);
    ASSERT_NE(app->pageHost(), nullptr);
    ASSERT_NE(app->frame(), nullptr);
    ASSERT_NE(app->statusGate(), nullptr);
    EXPECT_EQ(app->window().centralWidget(), app->statusGate());
    EXPECT_EQ(app->statusGate()->pages(), app->frame());
    EXPECT_EQ(app->frame()->page(), app->pageHost());
}

using StartupTest = AppCompositionFixture;

// Every page of the running application goes through the router, and pages
// no feature serves yet show the placeholder titled from the page table.
TEST_F(StartupTest, RouterDecidesThePageShown)
{
    ASSERT_TRUE(app->rootShown());
    EXPECT_EQ(app->window().location(), "/login");
    EXPECT_EQ(app->pageHost()->shownLocation(), "/login");

    struct Row
    {
        const char *asked;
        const char *shown;
        const char *title;
    };
    signIn();
    EXPECT_EQ(app->window().location(), "/dashboard");
    const Row rows[] = {
        {"/credits?search=dupont", "/credits?search=dupont", "Crédits en cours"},
        {"/settings/2fa", "/profile/edit?tab=security", "Profil utilisateur"},
        {"/pv-gallery", "/dashboard", "Tableau de bord"},
        {"/no/such/page", "/no/such/page", "/no/such/page"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.asked);
        app->window().navigate(QString::fromUtf8(row.asked));
        EXPECT_EQ(app->window().location(), QString::fromUtf8(row.shown));
        EXPECT_EQ(app->pageHost()->shownLocation(), QString::fromUtf8(row.shown));
        auto *title = app->pageHost()->page()->findChild<QLabel *>(QStringLiteral("pv-page-placeholder-title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QString::fromUtf8(row.title));
    }
}

TEST_F(StartupTest, SignInLinksSignNobodyIn)
{
    struct Row
    {
        const char *link;
    };
    const QString token = server.issueToken(userId);
    const Row rows[] = {
        {"pelvaro://oauth?token=%1"},
        {"pelvaro://oauth/callback?token=%1&state=guess"},
        {"other://oauth?token=%1"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.link);
        app->handleDeepLink(QUrl(QString::fromLatin1(row.link).arg(token)));
        settle();
        EXPECT_EQ(app->session().state(), SessionState::signedOut);
        EXPECT_EQ(app->window().location(), "/login");
    }
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/me")).size(), 0u);
}

TEST_F(StartupTest, DiscoverLinkOpensTheHubWhenSignedIn)
{
    app->handleDeepLink(QUrl(QStringLiteral("pelvaro://visite")));
    settle();
    EXPECT_EQ(app->window().location(), "/login");
    signIn();
    app->handleDeepLink(QUrl(QStringLiteral("pelvaro://visite")));
    settle();
    EXPECT_EQ(app->window().location(), "/first-steps");
}

// 120 s in the background release the pages unless a creation or edit form
// is open (asked again every 120 s); the company caches go with them and the
// page comes back from the router's location.
TEST_F(StartupTest, BackgroundReleasesThePagesUnlessAFormIsOpen)
{
    signIn();
    QObject cacheOwner;
    int cacheClears = 0;
    CompanyCaches::add(&cacheOwner, [&cacheClears] { ++cacheClears; });
    struct Row
    {
        const char *location;
        bool released;
    };
    const Row rows[] = {
        {"/customers?search=dupont", true},
        {"/documents/invoices/create", false},
        {"/customers/4/edit", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.location);
        cacheClears = 0;
        const QString location = QString::fromLatin1(row.location);
        app->window().navigate(location);
        AppPresence::setBackground(true);
        clock.advance(std::chrono::seconds(119));
        processEvents(5);
        EXPECT_FALSE(AppPresence::treeReleased()) << "before 120 s";
        clock.advance(std::chrono::seconds(1));
        processEvents(5);
        EXPECT_EQ(AppPresence::treeReleased(), row.released);
        EXPECT_EQ(app->pageHost()->page() == nullptr, row.released);
        EXPECT_EQ(cacheClears, row.released ? 1 : 0);
        if (!row.released) {
            // The form closes while in the background: the next question releases.
            app->window().navigate(QStringLiteral("/customers"));
            clock.advance(std::chrono::seconds(120));
            processEvents(5);
            EXPECT_TRUE(AppPresence::treeReleased());
        }
        AppPresence::setBackground(false);
        processEvents(5);
        EXPECT_FALSE(AppPresence::treeReleased());
        ASSERT_NE(app->pageHost()->page(), nullptr);
        EXPECT_EQ(app->pageHost()->shownLocation(), app->window().location());
    }
}

} // namespace
} // namespace pv::test
