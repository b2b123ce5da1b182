#include "features/legal_pages/legal_fixture.h"
#include "features/legal_pages/register_legal_pages.h"

#include "data/repositories/legal_repository.h"
#include "offline/network/network_status.h"
#include "standin_commercial_routes.h"
#include "support/fake_clock.h"
#include "support/signed_in_session.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"
#include "ui/components/toggles.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace pv::legal_pages {
namespace {

using namespace std::chrono_literals;

using LegalGate = LegalFixture;

TEST_F(LegalGate, AsksOncePerUserAndRunAndABlockingSheetIgnoresEscape)
{
    prompt(); // signed out: nothing, and the user is not marked as examined
    signIn();
    prompt();
    ASSERT_TRUE(waitForSheet());
    EXPECT_TRUE(LegalAcceptanceGate::instance().isShowing());
    prompt();
    test::processEvents(20);
    EXPECT_EQ(requests("GET", "/legal/status"), 1u);
    EXPECT_EQ(window->findChildren<LegalAcceptanceSheet *>().size(), 1);

    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sheet(), Qt::Key_Escape);
    test::processEvents(20);
    ASSERT_TRUE(sheet());
    EXPECT_TRUE(sheet()->isVisible());
}

// The demo entry page, and an application started with "demo=1", never
// reach the server's status.
TEST_F(LegalGate, StaysAwayFromTheDemoEntryAndADemoStart)
{
    signIn();
    const struct
    {
        const char *location;
        const char *start;
        size_t checks;
    } rows[] = {
        {"/demo", "", 0},
        {"/demo?tour=customers", "", 0},
        {"/app/dashboard", "pelvaro://open?demo=1", 0},
        {"/app/dashboard", "pelvaro://open?demo=0", 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.location + std::string(" ") + row.start);
        LegalAcceptanceGate::instance().reset();
        LegalAcceptanceGate::startAddress = QUrl(QString::fromLatin1(row.start));
        const size_t before = requests("GET", "/legal/status");
        (void)LegalAcceptanceGate::instance().maybePrompt(window.get(), QString::fromLatin1(row.location), deps());
        if (row.checks) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return requests("GET", "/legal/status") > before; }, 3000));
        }
        test::processEvents(20);
        EXPECT_EQ(requests("GET", "/legal/status") - before, row.checks);
    }
    LegalAcceptanceGate::startAddress = QUrl();
}

TEST_F(LegalGate, SubmitStaysOffUntilTheReaderIsWithin24PxOfTheEnd)
{
    signIn();
    prompt();
    ASSERT_TRUE(waitForSheet());
    LegalAcceptanceSheet *s = sheet();
    test::processEvents(10);
    QScrollBar *bar = s->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 100) << "both texts are longer than the sheet";
    const struct
    {
        int fromEnd;
        bool reached;
    } steps[] = {{bar->maximum(), false}, {30, false}, {25, false}, {24, true}, {bar->maximum(), true}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.fromEnd);
        bar->setValue(bar->maximum() - step.fromEnd);
        test::processEvents(2);
        EXPECT_EQ(s->reachedEnd(), step.reached);
        s->setTicked(true);
        EXPECT_EQ(s->ticked(), step.reached) << "the box stays locked until the end was reached";
        EXPECT_EQ(s->acceptButton()->isActive(), step.reached);
        EXPECT_EQ(s->checkbox()->isEnabled(), step.reached);
    }
}

TEST_F(LegalGate, AnAcceptanceRefusedWith503StaysPendingAndIsSentWhenTheConnectionReturns)
{
    test::FakeClock clock;
    auto status = std::make_unique<NetworkStatus>();
    network = status.get();
    signIn();
    prompt();
    ASSERT_TRUE(waitForSheet());
    LegalAcceptanceSheet *s = sheet();
    QScrollBar *bar = s->scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    s->setTicked(true);
    ASSERT_TRUE(s->canSubmit());
    // The accept call and every background retry meet a 503.
    StandinFault unavailable = StandinFault::answer(503, Json{{"message", "maintenance"}});
    unavailable.remaining = 6;
    server.addFault("POST", QStringLiteral("/legal/accept"), unavailable);
    const int changesBefore = LegalAcceptanceGate::instance().changes();
    (void)s->submit();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !sheet(); }, 30000)) << "the sheet closes with the acceptance kept";
    auto stored = test::runTask(legal->localAcceptance(userId));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->pendingSync);
    EXPECT_EQ(stored->userAgent, QStringLiteral("Pelvaro macOS"));
    // The retries (5, 15, 45, 120 and 300 s) all fail; the acceptance stays.
    // Time moves only once the previous answer came back and the next wait has
    // begun, and stands still while a send is on its way (the exchange's
    // deadline runs on the clock), however slow the machine.
    for (const std::chrono::seconds delay : {5s, 15s, 45s, 120s, 300s}) {
        SCOPED_TRACE(delay.count());
        ASSERT_TRUE(QTest::qWaitFor([&] { return clock.hasActiveTimer(delay); }, 30000));
        const size_t before = requests("POST", "/legal/accept");
        clock.advance(delay);
        ASSERT_TRUE(QTest::qWaitFor([&] { return requests("POST", "/legal/accept") > before; }, 30000));
    }
    // The last answer comes back and the background send ends as failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !legal->isSyncing(userId); }, 30000));
    EXPECT_EQ(requests("POST", "/legal/accept"), 6u);
    EXPECT_TRUE(test::runTask(legal->localAcceptance(userId))->pendingSync);
    // The connection goes and comes back: one more send, which the server takes.
    status->markOffline(QStringLiteral("interface"));
    status->markOnline();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !test::runTask(legal->localAcceptance(userId))->pendingSync; }, 30000));
    EXPECT_EQ(requests("POST", "/legal/accept"), 7u);
    EXPECT_GT(LegalAcceptanceGate::instance().changes(), changesBefore);
    EXPECT_EQ(test::runTask(legal->remoteStatus())->value("accepted", false), true);
}

} // namespace
} // namespace pv::legal_pages

namespace pv::legal_pages {
namespace {

TEST(LegalDemoCheck, TheApplicationsTestReachesTheGateUntilTheProcessReset)
{
    EXPECT_FALSE(LegalGateDeps::fromRoot().isDemo(Json::object())) << "nobody is the demonstration account by default";
    bool demo = true;
    setLegalDemoCheck([&demo] { return demo; });
    EXPECT_TRUE(LegalGateDeps::fromRoot().isDemo(Json::object()));
    demo = false;
    EXPECT_FALSE(LegalGateDeps::fromRoot().isDemo(Json::object())) << "asked at each check";
    setLegalDemoCheck(nullptr);
    EXPECT_FALSE(LegalGateDeps::fromRoot().isDemo(Json::object()));
}

} // namespace
} // namespace pv::legal_pages
