#include "offline_controller_fixture.h"

using namespace std::chrono_literals;

namespace pv::test {
namespace {

using OfflineControllerNotices = OfflineControllerFixture;

TEST_F(OfflineControllerNotices, TheFirstCompleteRunGivesADoneNoticeAndOneDesktopNotificationPerProcess)
{
    attachedToShop();
    clock.advance(6s);
    EXPECT_TRUE(controller->showsGlobalProgress());
    finishRun();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, SyncNoticeKind::done);
    EXPECT_EQ(notices[0].title, "Synchronisation terminée");
    EXPECT_EQ(notices[0].message, "Atelier Dupont : 18 éléments et 0 fichiers disponibles hors ligne.");
    processEvents();
    ASSERT_EQ(desktop.size(), 1);
    EXPECT_EQ(desktop[0], "Synchronisation terminée | " + notices[0].message);

    // An automatic run on a complete device shows neither progress nor a notice.
    advanceToNextTick();
    EXPECT_FALSE(controller->showsGlobalProgress());
    finishRun();
    EXPECT_EQ(notices.size(), 1u);

    // A run the user asks for on a complete device shows both.
    userSync();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].kind, SyncNoticeKind::done);

    // Another user's first complete run: no second desktop notification.
    signIn(userB);
    ASSERT_EQ(controller->userId(), userB);
    selectShop(5);
    clock.advance(6s);
    finishRun();
    EXPECT_EQ(notices.size(), 3u);
    processEvents();
    EXPECT_EQ(desktop.size(), 1);
}

TEST_F(OfflineControllerNotices, FailedKindsMakeAPartialNoticeInTheKindsOrder)
{
    attachedToShop();
    server.addFault("GET", "/sync/payments", StandinFault::answer(500, Json{{"message", "Base indisponible"}}));
    clock.advance(6s);
    finishRun();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, SyncNoticeKind::partial);
    EXPECT_EQ(notices[0].title, "Synchronisation incomplète");
    EXPECT_EQ(notices[0].message, "Paiements");
    EXPECT_TRUE(desktop.isEmpty());

    server.addFault("GET", "/sync/customers", StandinFault::answer(500, Json{{"message", "Base indisponible"}}));
    userSync();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].message, "Clients · Paiements");
}

TEST_F(OfflineControllerNotices, ErrorsOfTheRunAndOfTheRequestBecomeErrorNotices)
{
    attachedToShop();
    server.addFault("GET", "/sync/manifest", StandinFault::answer(403, Json{{"message", "Accès refusé"}}));
    clock.advance(6s);
    finishRun();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, SyncNoticeKind::error);
    EXPECT_EQ(notices[0].title, "Erreur de synchronisation");
    EXPECT_EQ(notices[0].message, "Accès refusé");
    EXPECT_FALSE(controller->busy());

    // A second request while one runs does nothing.
    server.clearFaults();
    int changes = 0;
    QObject::connect(controller.get(), &OfflineController::changed, [&] { ++changes; });
    auto first = controller->requestSync();
    EXPECT_TRUE(controller->busy());
    runTask(controller->requestSync());
    runWithClock(std::move(first), clock);
    EXPECT_FALSE(controller->busy());
    EXPECT_EQ(manifests(), 2u);
    EXPECT_GT(changes, 0);
}

TEST_F(OfflineControllerNotices, AnInterruptedRunWaitsInTheForegroundAndTheNextRunShowsProgressAgain)
{
    attachedToShop();
    clock.advance(6s);
    finishRun();
    notices.clear();

    goOffline();
    userSync();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, SyncNoticeKind::waiting);
    EXPECT_EQ(notices[0].title, "Synchronisation interrompue");
    EXPECT_EQ(notices[0].message, "Elle reprendra automatiquement au retour du réseau.");
    EXPECT_TRUE(controller->globalNext());

    // The automatic run at the network's return still shows global progress and its notice.
    goOnline();
    EXPECT_TRUE(controller->showsGlobalProgress());
    finishRun();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].kind, SyncNoticeKind::done);

    // In the background, an interruption gives no notice.
    AppPresence::setBackground(true);
    goOffline();
    userSync();
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_FALSE(controller->pendingNotice());
}

TEST_F(OfflineControllerNotices, NoticesOfTheBackgroundWaitAndOnlyTheLastIsShownOnReturn)
{
    attachedToShop();
    AppPresence::setBackground(true);
    clock.advance(6s);
    finishRun();
    EXPECT_TRUE(notices.empty());
    ASSERT_TRUE(controller->pendingNotice());
    EXPECT_EQ(controller->pendingNotice()->kind, SyncNoticeKind::done);

    server.addFault("GET", "/sync/manifest", StandinFault::answer(403, Json{{"message", "Accès refusé"}}));
    userSync();
    EXPECT_TRUE(notices.empty());

    server.clearFaults();
    AppPresence::setBackground(false);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, SyncNoticeKind::error);
    EXPECT_EQ(notices[0].message, "Accès refusé");
    EXPECT_FALSE(controller->pendingNotice());
    finishRun();
}

} // namespace
} // namespace pv::test
