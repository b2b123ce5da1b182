#include "core/api/api_fixture.h"
#include "core/i18n/pv_i18n.h"
#include "core/update/app_update_service.h"
#include "support/fake_clock.h"

#include <QSettings>
#include <QTemporaryDir>

namespace pv::test {

class AppUpdateCheckTest : public ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        prefs = std::make_unique<QSettings>(dir.filePath("prefs.ini"), QSettings::IniFormat);
        service = std::make_unique<AppUpdateService>();
        service->setPreferenceStore(prefs.get());
        service->setInstalled(QStringLiteral("2.4.0"), 800);
        service->start(*client);
        service->dispose(); // no timers: each test drives its checks
        service->setInstalled(QStringLiteral("2.4.0"), 800);
    }
    void TearDown() override
    {
        service.reset();
        ApiFixture::TearDown();
    }

    void manifest(const Json &answer, int status = 200)
    {
        route("GET", "/app-version", StandinResponse::json(status, answer));
    }
    size_t versionRequests() const { return server.journalFor("GET", "/app-version").size(); }

    FakeClock clock;
    QTemporaryDir dir;
    std::unique_ptr<QSettings> prefs;
    std::unique_ptr<AppUpdateService> service;
};

TEST_F(AppUpdateCheckTest, OffersAReleaseByTheManifestsRules)
{
    struct Case
    {
        Json manifest;
        bool offered;
    };
    const std::vector<Case> cases = {
        {Json{{"latest_version", "2.5.0"}, {"build", 812}, {"update_available", false}}, false},
        {Json{{"latest_version", "2.5.0"}, {"build", 812}}, true},
        {Json{{"latest_version", "2.5.0"}, {"build", 700}}, false},
        {Json{{"latest_version", "2.5.0"}, {"update_available", true}}, true},
        {Json{{"build", 900}, {"update_available", true}}, false}, // no version: nothing on offer
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.manifest.dump());
        manifest(c.manifest);
        EXPECT_EQ(runTask(service->check()), c.offered);
        EXPECT_EQ(service->info().has_value(), c.offered);
        EXPECT_EQ(service->checkState(),
                  c.offered ? AppUpdateCheckState::available : AppUpdateCheckState::upToDate);
    }
    const StandinJournalEntry last = server.journalFor("GET", "/app-version").back();
    EXPECT_EQ(last.rawQuery, "platform=macos&build=800&version=2.4.0");
    EXPECT_EQ(prefs->value(AppUpdateService::kLastCheckKey).toLongLong(), clock.nowMs());
}

TEST_F(AppUpdateCheckTest, FallsBackToTheUpdateAnswerWhenTheManifestFails)
{
    manifest(Json{{"message", "boom"}}, 500);
    Json latest{{"version", "2.6.0"}, {"build_number", 900}, {"notes", Json::array({Json{{"title", "Plus rapide"}}})}};
    route("GET", "/app-update",
          StandinResponse::json(200, Json{{"update_available", true}, {"force_update", "1"}, {"latest", latest}}));
    EXPECT_TRUE(runTask(service->check()));
    ASSERT_TRUE(service->info());
    EXPECT_EQ(service->info()->version, "2.6.0");
    EXPECT_EQ(service->info()->build, 900);
    EXPECT_TRUE(service->mandatory());
    EXPECT_EQ(service->info()->notesFor("nl"), QStringLiteral("• Plus rapide"));

    // A mandatory release cannot be dismissed.
    service->dismiss();
    EXPECT_FALSE(service->dismissed());
}

TEST_F(AppUpdateCheckTest, ADismissedBuildStaysDismissedUntilAManualCheck)
{
    manifest(Json{{"latest_version", "2.5.0"}, {"build", 812}});
    runTask(service->check());
    service->dismiss();
    EXPECT_EQ(prefs->value(AppUpdateService::kDismissedBuildKey).toLongLong(), 812);

    AppUpdateService restarted;
    restarted.setPreferenceStore(prefs.get());
    restarted.start(*client);
    restarted.dispose();
    restarted.setInstalled(QStringLiteral("2.4.0"), 800);
    runTask(restarted.check());
    EXPECT_TRUE(restarted.dismissed());
    runTask(restarted.check(true));
    EXPECT_FALSE(restarted.dismissed());
}

TEST_F(AppUpdateCheckTest, ManualFeedbackHidesAfter6sWhenUpToDateAnd14sOnFailure)
{
    manifest(Json{{"update_available", false}});
    runTask(service->check(true));
    EXPECT_EQ(service->checkState(), AppUpdateCheckState::upToDate);
    EXPECT_TRUE(service->feedbackVisible());
    clock.advance(std::chrono::milliseconds(5900));
    EXPECT_TRUE(service->feedbackVisible());
    clock.advance(std::chrono::milliseconds(100));
    EXPECT_FALSE(service->feedbackVisible());

    manifest(Json{{"message", "boom"}}, 500);
    route("GET", "/app-update", StandinResponse::message(503, QStringLiteral("down")));
    runTask(service->check(true));
    EXPECT_EQ(service->checkState(), AppUpdateCheckState::failed);
    EXPECT_EQ(service->checkMessage(),
              pv::tr("Le serveur de mises à jour a répondu par une erreur ({code}). Réessayez plus tard.",
                     {{"code", 503}}));
    clock.advance(std::chrono::seconds(13));
    EXPECT_TRUE(service->feedbackVisible());
    clock.advance(std::chrono::seconds(1));
    EXPECT_FALSE(service->feedbackVisible());
}

TEST_F(AppUpdateCheckTest, ConcurrentChecksShareOneRequest)
{
    manifest(Json{{"latest_version", "2.5.0"}, {"build", 812}});
    auto automatic = service->check();
    auto manual = service->check(true);
    EXPECT_TRUE(runTask(std::move(automatic)));
    EXPECT_TRUE(runTask(std::move(manual)));
    EXPECT_EQ(versionRequests(), 1u);
    EXPECT_FALSE(service->feedbackVisible()); // the release prompt takes its place
}

TEST_F(AppUpdateCheckTest, TimersCheckAfter3sThenOnlyWhenTheLastCheckIs6HoursOld)
{
    manifest(Json{{"update_available", false}});
    AppUpdateService timed;
    timed.setPreferenceStore(prefs.get());
    timed.start(*client);
    clock.advance(std::chrono::seconds(3));
    ASSERT_TRUE(waitForRequests(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return timed.lastCheckAt().has_value(); }, 5000));
    clock.advance(std::chrono::seconds(1800 * 11)); // 5.5 hours of ticks: too recent
    processEvents();
    EXPECT_EQ(versionRequests(), 1u);
    clock.advance(std::chrono::seconds(3600)); // the tick at 6 h is 3 s short; the next one checks
    EXPECT_TRUE(waitForRequests(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timed.serverChecking(); }, 5000));
    timed.dispose();
}

TEST_F(AppUpdateCheckTest, ReleaseNotesFollowTheLanguageThenFrench)
{
    const AppUpdateInfo info = AppUpdateInfo::fromManifest(
        Json{{"latest_version", "2.5.0"},
             {"notes", Json{{"fr", " Corrections "}, {"de", "  "}}},
             {"changes", Json::array({Json{{"title", "A"}}, Json{{"type", "fix"}}})}});
    EXPECT_EQ(info.notesFor("nl"), "Corrections");
    EXPECT_EQ(info.notesFor("de"), "Corrections");
    EXPECT_FALSE(info.notes.contains("de"));
    EXPECT_EQ(info.changes.value(1).type, "fix");
    const AppUpdateInfo bare = AppUpdateInfo::fromManifest(
        Json{{"latest_version", "2.5.0"}, {"changes", Json::array({Json{{"title", "A"}}, Json{{"title", "B"}}})}});
    EXPECT_EQ(bare.notesFor("nl"), QStringLiteral("• A\n• B"));
}

} // namespace pv::test
