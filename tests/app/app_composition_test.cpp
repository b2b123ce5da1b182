#include "app_composition_fixture.h"
#include "app/startup/push_tap_router.h"
#include "app/shell/shell_controller.h"
#include "core/badges/menu_badges.h"
#include "data/repositories/community_membership.h"
#include "offline/crypto/biometric_gate.h"
#include "services/desktop/desktop_sync_status.h"
#include "ui/error_screen/pv_error_screen.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace pv::test {
namespace {

using AppCompositionTest = AppCompositionFixture;

TEST_F(AppCompositionTest, StartInstallsTheHooksAndTheDestructorClearsThem)
{
    EXPECT_EQ(OfflineController::current(), &app->offline());
    EXPECT_EQ(app->api().gateway(), app->offline().gateway().get());
    EXPECT_EQ(AppSession::of(nullptr), &app->session());
    EXPECT_EQ(Repositories::of(nullptr), &app->repositories());
    EXPECT_EQ(DesktopAppService::running(), &app->desktop());
    EXPECT_TRUE(app->desktop().started());
    ASSERT_TRUE(PvErrorScreen::goHome);
    ASSERT_TRUE(PushService::tapHandler);
    ASSERT_TRUE(AppSession::localAuthentication);
    // The offline unlock asks the gate, which has no backend on this machine.
    const std::optional<QString> refusal = runTask(AppSession::localAuthentication());
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, *runTask(BiometricGate::authenticate()));
    EXPECT_TRUE(OfflineDeviceWriter::installed());
    // The desktop service reached the status item through the host's panel channel.
    EXPECT_GT(trayItem->menuUpdates, 0);
    EXPECT_FALSE(trayItem->items.isEmpty());

    app.reset();
    EXPECT_FALSE(PvErrorScreen::goHome);
    EXPECT_FALSE(PushService::tapHandler);
    EXPECT_FALSE(AppSession::localAuthentication);
    EXPECT_FALSE(OfflineDeviceWriter::installed());
    EXPECT_EQ(OfflineController::current(), nullptr);
}

TEST_F(AppCompositionTest, TheErrorScreensHomeClosesDialogsOverTheWindowAndGoesToTheDashboard)
{
    // Signed in, so that the router lets the window show both pages.
    signIn();
    MainWindow &window = app->window();
    window.navigate(QStringLiteral("/customers/12"));
    QSignalSpy asked(&window, &MainWindow::navigationRequested);
    auto *dialog = new QDialog(&window);
    dialog->show();
    QDialog elsewhere; // not over this window
    elsewhere.show();

    PvErrorScreen screen;
    ASSERT_TRUE(screen.homeButton()->isEnabled());
    screen.homeButton()->click();
    processEvents();

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(elsewhere.isVisible());
    EXPECT_EQ(window.location(), "/dashboard");
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toString(), "/dashboard");
}

TEST_F(AppCompositionTest, SigningInAttachesTheOfflineModeAndACompanyChangeReachesTheBadges)
{
    DesktopSyncStatus *sync = app->desktop().syncStatus();
    ASSERT_TRUE(sync);
    EXPECT_FALSE(sync->canSyncNow());
    EXPECT_FALSE(app->menuBadges().shopId());

    signIn();
    EXPECT_EQ(app->offline().userId(), userId);
    EXPECT_TRUE(sync->canSyncNow());
    EXPECT_EQ(app->menuBadges().shopId(), 3);
    EXPECT_EQ(app->offline().shopId(), 3);
    EXPECT_EQ(app->shell().shopName(), "Atelier Dupont");

    runTask(app->shell().switchShop(4));
    runTask(app->offline().settled());
    settle();
    EXPECT_EQ(app->menuBadges().shopId(), 4);
    EXPECT_EQ(app->offline().shopId(), 4);
    EXPECT_EQ(app->shell().shopName(), "Conseil");

    // Not one of the user's companies: the server refuses, nothing changes.
    runTask(app->shell().switchShop(99));
    settle();
    EXPECT_EQ(app->menuBadges().shopId(), 4);

    CommunityStatus member;
    member.isMember = true;
    CommunityMembership::setCached(member);
    runTask(app->session().logout());
    runTask(app->offline().settled());
    settle();
    EXPECT_FALSE(CommunityMembership::cached()) << "the user's data leave with the user";
    EXPECT_FALSE(app->menuBadges().shopId());
    EXPECT_FALSE(app->offline().userId());
    EXPECT_FALSE(sync->canSyncNow());
}

TEST_F(AppCompositionTest, AMenuEntryChosenInTheStatusItemReachesTheDesktopService)
{
    MainWindow &window = app->window();
    window.hide();
    ASSERT_FALSE(window.isVisible());
    trayItem->choose(QStringLiteral("open"));
    settle();
    EXPECT_TRUE(window.isVisible());

    // "settings" navigates through the window (and its router: signed in).
    signIn();
    trayItem->choose(QStringLiteral("settings"));
    settle();
    EXPECT_EQ(window.location(), "/settings/shop/edit?section=desktop");
}

TEST_F(AppCompositionTest, ATappedNotificationNavigatesOnlyWhenSignedInAndAfterTheDelay)
{
    const Json payload = Json{{"type", "messenger"}, {"conversation_id", "12"}};
    const QString signedOutPage = app->window().location();
    EXPECT_EQ(signedOutPage, "/login");
    PushService::tapHandler(payload);
    settle();
    EXPECT_EQ(app->window().location(), signedOutPage);

    signIn();
    EXPECT_EQ(app->window().location(), "/dashboard");
    PushService::tapHandler(payload);
    clock.advance(300ms);
    EXPECT_EQ(app->window().location(), "/dashboard");
    clock.advance(100ms);
    processEvents();
    EXPECT_EQ(app->window().location(), "/messenger/12");
}

TEST(PushTapRouter, TheFirstMatchingRuleWins)
{
    using Kind = PushTapAction::Kind;
    struct Case
    {
        Json payload;
        Kind kind;
        QString location;
    };
    const std::vector<Case> cases{
        {Json{{"type", "app-update"}, {"conversation_id", "1"}}, Kind::checkUpdate, {}},
        {Json{{"type", "document-review"}, {"document_id", 42}}, Kind::navigate, "/documents/purchases/42?review=1"},
        {Json{{"type", "document-review"}, {"document_id", "7"}, {"type_slug", "invoices"}}, Kind::navigate,
         "/documents/invoices/7?review=1"},
        {Json{{"type", "document-review"}, {"document_id", "1/../x"}, {"type_slug", "a?b"}}, Kind::navigate,
         "/documents/a%3Fb/1%2F..%2Fx?review=1"},
        {Json{{"type", "new-message"}, {"conversation_id", "9"}}, Kind::navigate, "/messenger/9"},
        {Json{{"type", "message"}, {"conversation_id", ""}}, Kind::openPayload, {}},
        {Json{{"type", "invoice_paid"}, {"document_id", "4"}}, Kind::openPayload, {}},
        {Json{{"type", "two_factor"}}, Kind::nothing, {}},
        {Json{{"type", "new-login"}}, Kind::nothing, {}},
        {Json{{"type", "new-login"}, {"alert_token", "t"}}, Kind::unsupported, {}},
        {Json{{"tvm_open", "messenger"}, {"tvm_shop", "3"}, {"type", "messenger"}, {"conversation_id", "9"}},
         Kind::unsupported, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.payload.dump());
        const PushTapAction action = routePushTap(c.payload);
        EXPECT_EQ(action.kind, c.kind);
        EXPECT_EQ(action.location, c.location);
    }
}

} // namespace
} // namespace pv::test
