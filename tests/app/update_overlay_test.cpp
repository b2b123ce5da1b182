#include "app/status/app_update_overlay.h"
#include "core/api/api_client.h"
#include "core/status/app_status_service.h"
#include "core/update/app_update_service.h"
#include "standin_app_status_routes.h"
#include "support/fake_clock.h"
#include "support/recording_launcher.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace pv::test {

TEST(UpdateOverlayNotes, Summary)
{
    struct Row
    {
        const char *notes;
        int lines;
        const char *summary;
    };
    const Row rows[] = {
        {"• Relances plus rapides\n\n- Exports corrigés", 2, "Relances plus rapides · Exports corrigés"},
        {"  * Un\n-Deux\nTrois\nQuatre\nCinq", 4, "Un · Deux · Trois · Quatre"},
        {"\n \n", 4, ""},
        {"Sans puce", 2, "Sans puce"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.notes);
        EXPECT_EQ(updateNotesSummary(QString::fromUtf8(row.notes), row.lines), QString::fromUtf8(row.summary));
    }
}

// The overlay over a page, on the update check against the scripted stand-in.
class UpdateOverlay : public ::testing::Test, public StandinFixture
{
protected:
    void SetUp() override
    {
        PvFonts::loadBundled();
        startStandin(StandinAccess::Public);
        prefs = std::make_unique<QSettings>(dir.filePath("prefs.ini"), QSettings::IniFormat);
        service.setPreferenceStore(prefs.get());
        service.setInstalled(QStringLiteral("2.4.0"), 800);
        service.start(*client);
        service.dispose(); // each test drives its checks
        service.setInstalled(QStringLiteral("2.4.0"), 800);
        page = std::make_unique<QWidget>();
        page->resize(1280, 800);
        overlay = new AppUpdateOverlay(service, [this](const QString &to) { visited << to; }, page.get());
        page->show();
    }
    void TearDown() override
    {
        page.reset();
    }
    void offer(StandinAppVersion version)
    {
        scriptAppVersion(server, version);
        runTask(service.check(true));
        QApplication::processEvents();
    }
    void shoot(const QString &name)
    {
        QDir().mkpath(QStringLiteral("shots"));
        for (bool dark : {false, true}) {
            PvThemeHost::instance().apply(dark);
            for (const QSize &size : {QSize(1280, 800), QSize(390, 844)}) {
                SCOPED_TRACE(size.width());
                page->resize(size);
                overlay->refresh();
                QApplication::processEvents();
                EXPECT_TRUE(page->grab().toImage().save(
                    QStringLiteral("shots/%1_%2_%3.png")
                        .arg(name, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                             size.width() > 600 ? QStringLiteral("wide") : QStringLiteral("narrow"))));
            }
        }
        PvThemeHost::instance().apply(false);
        page->resize(1280, 800);
    }

    FakeClock clock;
    QTemporaryDir dir;
    std::unique_ptr<QSettings> prefs;
    AppUpdateService service;
    std::unique_ptr<QWidget> page;
    AppUpdateOverlay *overlay = nullptr;
    QStringList visited;
};

// A mandatory release covers the pages; its action opens the release page in
// the browser and nothing is downloaded.
TEST_F(UpdateOverlay, MandatoryOpensTheReleasePageOnly)
{
    RecordingLauncher launcher;
    offer(StandinAppVersion::optional);
    ASSERT_EQ(overlay->mode(), AppUpdateOverlay::Mode::card);
    EXPECT_EQ(overlay->bodyText(), QStringLiteral("Relances plus rapides · Exports corrigés"));
    service.dismiss();
    EXPECT_EQ(overlay->mode(), AppUpdateOverlay::Mode::none) << "postponed";
    EXPECT_FALSE(overlay->isVisible());

    offer(StandinAppVersion::mandatory);
    ASSERT_EQ(overlay->mode(), AppUpdateOverlay::Mode::force) << "a mandatory release beats a postponed one";
    EXPECT_EQ(overlay->titleText(), QStringLiteral("Mise à jour requise"));
    server.clearJournal();
    QTest::mouseClick(overlay->actionButton(), Qt::LeftButton);
    EXPECT_EQ(launcher.opened, QList<QUrl>{QUrl(QStringLiteral("https://pelvaro.be/releases/9.9.0"))});
    QTest::qWait(50);
    EXPECT_TRUE(server.journal().empty()) << "no package is asked for";
    EXPECT_FALSE(service.installing());
    shoot(QStringLiteral("update_required"));
}

TEST_F(UpdateOverlay, ReleasePageMustBeHttps)
{
    RecordingLauncher launcher;
    struct Row
    {
        const char *page;
        bool opens;
    };
    for (const Row &row : {Row{"https://pelvaro.be/releases", true}, Row{"http://pelvaro.be/releases", false},
                           Row{"file:///tmp/pelvaro.deb", false}, Row{"", false},
                           Row{"https://pelvaro.be/releases/9.9.0", true}}) {
        SCOPED_TRACE(row.page);
        launcher.opened.clear();
        scriptAppVersion(server, StandinAppVersion::optional, QString::fromUtf8(row.page));
        runTask(service.check(true));
        QApplication::processEvents();
        ASSERT_EQ(overlay->mode(), AppUpdateOverlay::Mode::card);
        EXPECT_EQ(overlay->actionButton()->isEnabled(), row.opens);
        QTest::mouseClick(overlay->actionButton(), Qt::LeftButton);
        EXPECT_EQ(launcher.opened.size(), row.opens ? 1 : 0);
    }
    shoot(QStringLiteral("update_card"));
}

TEST_F(UpdateOverlay, FeedbackOfACheckByHand)
{
    offer(StandinAppVersion::none);
    ASSERT_EQ(overlay->mode(), AppUpdateOverlay::Mode::feedback);
    EXPECT_EQ(overlay->titleText(), QStringLiteral("Pelvaro est à jour"));
    EXPECT_TRUE(overlay->bodyText().startsWith(QStringLiteral("Vous "))) << overlay->bodyText().toStdString();
    // Beside the card, clicks reach the page.
    EXPECT_FALSE(overlay->mask().isEmpty());
    EXPECT_FALSE(overlay->mask().contains(QPoint(100, 400)));
    service.hideFeedback();
    EXPECT_EQ(overlay->mode(), AppUpdateOverlay::Mode::none);
}

// What the application reads from each scripted "/app-status".
TEST(StatusGateScript, StandinVariants)
{
    StandinServer server;
    ASSERT_TRUE(server.listen());
    const QDateTime ends = QDateTime(QDate(2026, 5, 4), QTime(18, 0), Qt::UTC);
    struct Row
    {
        StandinAppStatus script;
        const char *status;
        bool blocking;
        bool update;
        bool endsKnown;
    };
    const Row rows[] = {
        {StandinAppStatus::maintenanceBlocking, "maintenance", true, false, true},
        {StandinAppStatus::maintenance, "maintenance", false, false, true},
        {StandinAppStatus::disruption, "disruption", false, false, true},
        {StandinAppStatus::forceUpdate, "ok", false, true, false},
        {StandinAppStatus::notFound, "ok", false, false, false},
        {StandinAppStatus::noStatus, "ok", false, false, false},
        {StandinAppStatus::ok, "ok", false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.script));
        scriptAppStatus(server, row.script, ends);
        AppStatusService status;
        status.setApiRoot(server.baseUrlText());
        runTask(status.check());
        EXPECT_EQ(status.status(), QString::fromLatin1(row.status));
        EXPECT_EQ(status.maintenanceBlocking(), row.blocking);
        EXPECT_EQ(status.updateRequired(), row.update);
        EXPECT_EQ(status.endsAt() == std::optional<QDateTime>(ends), row.endsKnown);
        status.dispose();
    }
}

} // namespace pv::test
