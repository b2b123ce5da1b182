#include "offline/offline_controller_fixture.h"

#include "features/offline/offline_indicators.h"
#include "features/offline/queue_card.h"
#include "features/offline/sync_page.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace pv::test {

// The sync page and the frame's offline marks on a real controller, store,
// queue and stand-in, with the fake clock.
class OfflineUiSyncPage : public OfflineControllerFixture
{
protected:
    void SetUp() override
    {
        OfflineControllerFixture::SetUp();
        PvFonts::loadBundled();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        PvOverlayHost::of(window.get());
    }
    void TearDown() override
    {
        window.reset();
        OfflineControllerFixture::TearDown();
    }
    offline::SyncPage *openPage()
    {
        auto *page = new offline::SyncPage(controller.get(), [this](const QString &to) { visited << to; }, window.get());
        page->resize(window->size());
        window->show();
        processEvents();
        return page;
    }
    // Queues a customer creation while the server is out of reach.
    void queueOffline(const char *name)
    {
        runTask(controller->queue()->enqueue(QStringLiteral("customer"), QStringLiteral("create"),
                                             Json{{"name", name}}));
        processEvents();
    }
    void shoot(QWidget *page, const QString &name)
    {
        QDir().mkpath(QStringLiteral("shots"));
        for (bool dark : {false, true}) {
            PvThemeHost::instance().apply(dark);
            for (const QSize &size : {QSize(1280, 800), QSize(390, 844)}) {
                SCOPED_TRACE(size.width());
                window->resize(size);
                page->resize(size);
                QApplication::processEvents();
                QApplication::processEvents();
                EXPECT_TRUE(page->grab().toImage().save(
                    QStringLiteral("shots/%1_%2_%3.png")
                        .arg(name, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                             size.width() > 600 ? QStringLiteral("wide") : QStringLiteral("narrow"))));
            }
        }
        PvThemeHost::instance().apply(false);
    }

    std::unique_ptr<QWidget> window;
    QStringList visited;
};

TEST_F(OfflineUiSyncPage, ButtonsFollowTheState)
{
    auto *page = openPage();
    EXPECT_EQ(page->stateLabel(), QStringLiteral("Initialisation…"));
    EXPECT_EQ(page->storageText(), QStringLiteral("Stockage local non initialisé."));
    EXPECT_FALSE(page->button(QStringLiteral("Synchroniser maintenant"))->isActive());
    EXPECT_FALSE(page->button(QStringLiteral("Effacer les données locales"))->isActive());

    attachedToShop();
    userSync();
    runTask(controller->settled());
    processEvents();
    page->render();
    EXPECT_EQ(page->stateLabel(), QStringLiteral("À jour"));
    EXPECT_EQ(page->percentText(), QStringLiteral("100 %"));
    EXPECT_TRUE(page->button(QStringLiteral("Synchroniser maintenant"))->isActive());
    EXPECT_EQ(page->button(QStringLiteral("Retour à l'accueil")), nullptr);
    EXPECT_TRUE(page->button(QStringLiteral("Resynchroniser"))->isActive());

    goOffline();
    queueOffline("Brasserie Lambic");
    ASSERT_TRUE(controller->offline());
    page->render();
    struct Row
    {
        const char *label;
        bool active;
    };
    for (const Row &row : {Row{"Synchroniser maintenant", false}, Row{"Effacer les données locales", true},
                           Row{"Vider le cache", false}, Row{"Resynchroniser", false}, Row{"Retour à l'accueil", true}}) {
        SCOPED_TRACE(row.label);
        PvButton *button = page->button(QString::fromUtf8(row.label));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isActive(), row.active);
    }
    EXPECT_EQ(page->stateLabel(), QStringLiteral("En attente du réseau"));
    EXPECT_FALSE(page->queueCard()->sendButton()->isActive()) << "nothing is sent offline";
    ASSERT_EQ(page->queueCard()->rows().size(), 1);
    EXPECT_NE(page->queueCard()->rows().front()->button(QStringLiteral("Supprimer")), nullptr);
    EXPECT_EQ(page->queueCard()->subtitle(), QStringLiteral("1 opération(s) à envoyer ou à vérifier"));
    shoot(page, QStringLiteral("sync_page_offline"));
    EXPECT_TRUE(page->queueCard()->grab().toImage().save(QStringLiteral("shots/sync_queue_card_light_wide.png")));

    // Back online the queue goes out by itself; the card empties.
    goOnline();
    ASSERT_TRUE(controller->online());
    EXPECT_TRUE(waitUntil([&] { return controller->queue()->pendingCount() == 0 && !controller->queue()->busy(); }));
    page->render();
    EXPECT_EQ(page->queueCard()->subtitle(), QStringLiteral("Aucune modification en attente"));
    EXPECT_FALSE(page->queueCard()->sendButton()->isActive()) << "nothing left to send";
    EXPECT_EQ(page->button(QStringLiteral("Retour à l'accueil")), nullptr) << "online: no way home";
    EXPECT_EQ(server.journalFor("POST", "/sync/commit").size(), 1u);
    shoot(page, QStringLiteral("sync_page"));
}

// A burst of queue changes within 400 ms gives one reload, on the fake clock.
TEST_F(OfflineUiSyncPage, QueueBurstsAreCoalesced)
{
    attachedToShop();
    userSync();
    auto *page = openPage();
    EXPECT_TRUE(waitUntil([&] { return page->reloads() >= 1; }));
    clock.advance(std::chrono::milliseconds(500));
    processEvents();
    const int before = page->reloads();
    goOffline();
    for (const char *name : {"Un", "Deux", "Trois"}) {
        queueOffline(name);
        clock.advance(std::chrono::milliseconds(100));
        processEvents();
    }
    EXPECT_EQ(page->reloads(), before) << "no reload inside the burst";
    clock.advance(std::chrono::milliseconds(400));
    processEvents();
    EXPECT_EQ(page->reloads(), before + 1);
    clock.advance(std::chrono::milliseconds(2000));
    processEvents();
    EXPECT_EQ(page->reloads(), before + 1);
}

TEST_F(OfflineUiSyncPage, MarksFollowTheNetworkAndTheQueue)
{
    attachedToShop();
    userSync();
    offline::OfflineStatusIcon icon(controller.get(), [this](const QString &to) { visited << to; });
    offline::SyncStatusPill pill(controller.get(), [this](const QString &to) { visited << to; });
    icon.refresh();
    pill.refresh();
    EXPECT_FALSE(icon.showsOffline());
    EXPECT_EQ(icon.anomalyIcon()->anomaly().level, offline::SyncAnomalyLevel::none);
    EXPECT_FALSE(pill.state().visible) << "all synced, nothing waits";

    goOffline();
    queueOffline("Atelier");
    EXPECT_TRUE(icon.showsOffline());
    EXPECT_FALSE(pill.state().visible) << "offline: the offline mark takes over";

    // Back online, with the queue's send held up so that the change still waits.
    server.clearFaults();
    server.addFault("POST", "/sync/commit", StandinFault::delayed(std::chrono::milliseconds(1500)));
    controller->network().markOnline();
    processEvents();
    EXPECT_FALSE(icon.showsOffline());
    EXPECT_TRUE(pill.state().visible);
    EXPECT_EQ(pill.state().label, QStringLiteral("1"));
    clock.advance(std::chrono::milliseconds(250));
    processEvents();
    pill.resize(pill.sizeHint());
    QTest::mouseClick(&pill, Qt::LeftButton);
    EXPECT_EQ(visited, QStringList{QStringLiteral("/sync")});

    // A failed run while online raises the warning.
    server.addFault("GET", "/sync/manifest", StandinFault::answer(500));
    userSync();
    ASSERT_TRUE(controller->online());
    EXPECT_EQ(icon.anomalyIcon()->anomaly(),
              (offline::SyncAnomaly{offline::SyncAnomalyLevel::warning, QStringLiteral("La dernière synchronisation a échoué")}));
    EXPECT_TRUE(icon.anomalyIcon()->isVisibleTo(&icon));
    EXPECT_EQ(pill.state().label, QStringLiteral("Erreur"));
}

// The pill grows in and fades in over 220 ms, shrinks while pressed and
// fades out before hiding.
TEST_F(OfflineUiSyncPage, ThePillEasesInAndOut)
{
    const bool reduced = PvMotion::reduced();
    PvMotion::setReduced(false);
    attachedToShop();
    userSync();
    offline::SyncStatusPill pill(controller.get(), {});
    processEvents();
    ASSERT_FALSE(pill.state().visible);
    EXPECT_TRUE(pill.isHidden()) << "the first build shows the pill as it is";

    server.addFault("POST", "/sync/commit", StandinFault::delayed(std::chrono::milliseconds(1500)));
    goOffline();
    queueOffline("Atelier");
    controller->network().markOnline();
    processEvents();
    ASSERT_TRUE(pill.state().visible);
    EXPECT_FALSE(pill.isHidden());
    EXPECT_LT(pill.sizeHint().width(), 4);
    clock.advance(std::chrono::milliseconds(110));
    processEvents();
    const int middle = pill.sizeHint().width();
    const qreal halfway = pill.presence();
    clock.advance(std::chrono::milliseconds(200));
    processEvents();
    const int full = pill.sizeHint().width();
    EXPECT_GT(middle, 4);
    EXPECT_LT(middle, full);
    EXPECT_GT(halfway, 0.5) << "ease-out";
    EXPECT_LT(halfway, 1.0);
    EXPECT_EQ(pill.presence(), 1.0);

    pill.resize(pill.sizeHint());
    QTest::mousePress(&pill, Qt::LeftButton);
    clock.advance(std::chrono::milliseconds(200));
    processEvents();
    EXPECT_NEAR(pill.pressScale(), 0.94, 1e-9);
    QTest::mouseRelease(&pill, Qt::LeftButton);
    clock.advance(std::chrono::milliseconds(200));
    processEvents();
    EXPECT_EQ(pill.pressScale(), 1.0);
    PvMotion::setReduced(reduced);
}

} // namespace pv::test
