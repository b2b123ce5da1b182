// The legal texts, the stored terms acceptance and its background resend.
#include "commercial_fixture.h"

#include "data/repositories/legal_repository.h"
#include "standin_commercial_routes.h"
#include "support/fake_clock.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>

namespace pv::test::commercial {
namespace {

using namespace std::chrono_literals;

class LegalTest : public CommercialFixture
{
protected:
    void SetUp() override
    {
        CommercialFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        legal().setPreferenceStore(prefs.get());
    }
    void TearDown() override
    {
        legal().setPreferenceStore(nullptr);
        CommercialFixture::TearDown();
    }

    LegalRepository &legal() { return *repos->legal; }

    LegalAcceptance acceptance(bool pending = true) const
    {
        LegalAcceptance a;
        a.userId = 1;
        a.version = QStringLiteral("2025-01-01T00:00:00Z");
        a.versionDate = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
        a.acceptedAt = QDateTime(QDate(2025, 2, 1), QTime(9, 0), Qt::UTC);
        a.fullName = QStringLiteral("  Jean Lemaire ");
        a.pendingSync = pending;
        return a;
    }
    void storePending() { run(legal().store(acceptance(true))); }
    std::optional<LegalAcceptance> stored() { return run(legal().localAcceptance(1)); }

    // Answers "/legal/accept" with the statuses given, then with success.
    void answerAccept(std::vector<int> statuses, std::optional<int> retryAfter = std::nullopt)
    {
        auto queue = std::make_shared<std::vector<int>>(std::move(statuses));
        serveWith("POST", "/legal/accept", [queue, retryAfter](const StandinRequest &) {
            if (queue->empty())
                return StandinResponse::json(200, Json{{"success", true}, {"signed_pdf_url", "https://files.test/signed.pdf"}});
            const int status = queue->front();
            queue->erase(queue->begin());
            // A code of its own keeps the client from retrying a 429 by itself.
            StandinResponse response = StandinResponse::json(status, Json{{"message", "refus"}, {"code", "slow_down"}});
            if (retryAfter)
                response.withHeader("Retry-After", QByteArray::number(*retryAfter));
            return response;
        });
    }

    // A wait function that records each wait and returns at once.
    LegalRepository::Wait recordingWait()
    {
        waits.clear();
        std::vector<std::chrono::milliseconds> *log = &waits;
        return [log](std::chrono::milliseconds duration) -> QCoro::Task<void> {
            log->push_back(duration);
            co_return;
        };
    }

    QTemporaryDir dir;
    std::unique_ptr<QSettings> prefs;
    std::vector<std::chrono::milliseconds> waits;
};

TEST_F(LegalTest, AcceptSendsTheRecordOnceAndStoresTheAnswer)
{
    answerAccept({});
    LegalAcceptance drawn = acceptance();
    drawn.signaturePngBase64 = QStringLiteral("iVBORw0KGgo=");
    const LegalAcceptance sent = run(legal().accept(drawn));
    EXPECT_FALSE(sent.pendingSync);
    EXPECT_EQ(sent.signedCopyUrl.value_or(QString()), QStringLiteral("https://files.test/signed.pdf"));
    EXPECT_EQ(bodyOf(last()),
              R"({"version":"2025-01-01T00:00:00Z","full_name":"Jean Lemaire","signature_png_base64":"iVBORw0KGgo=","signature_type":"draw","locale":"fr"})");
    ASSERT_TRUE(stored().has_value());
    EXPECT_FALSE(stored()->pendingSync);

    // A click without a name: no name and no image are sent.
    LegalAcceptance clicked = acceptance();
    clicked.fullName = QStringLiteral("   ");
    run(legal().accept(clicked));
    EXPECT_EQ(bodyOf(last()), R"({"version":"2025-01-01T00:00:00Z","signature_type":"click","locale":"fr"})");
}

TEST_F(LegalTest, AcceptKeepsARetriableFailurePendingAndDropsARefusal)
{
    struct Case
    {
        int status;
        bool raised;
        bool keptPending;
    };
    for (const Case &c : {Case{503, false, true}, Case{401, false, true}, Case{429, false, true}, Case{422, true, false}}) {
        SCOPED_TRACE(c.status);
        prefs->clear();
        answerAccept({c.status});
        if (c.raised) {
            EXPECT_EQ(failure(legal().accept(acceptance())).statusCode(), c.status);
        } else {
            EXPECT_TRUE(run(legal().accept(acceptance())).pendingSync);
        }
        EXPECT_EQ(stored().has_value(), c.keptPending);
        if (c.keptPending) {
            EXPECT_TRUE(stored()->pendingSync);
        }
    }
}

TEST_F(LegalTest, TheResendGivesUpAfterSixAttemptsWithGrowingWaits)
{
    storePending();
    answerAccept({503, 503, 503, 503, 503, 503, 503});
    const LegalSyncResult result = run(legal().syncLoop(1, false, recordingWait()));
    EXPECT_EQ(result, LegalSyncResult::failed);
    EXPECT_EQ(count("POST", "/legal/accept"), 6u);
    const std::vector<std::chrono::milliseconds> expected{5s, 15s, 45s, 120s, 300s};
    EXPECT_EQ(waits, expected);
    EXPECT_TRUE(stored()->pendingSync);
    EXPECT_EQ(Json::parse(last().body.toStdString()).value("queued", false), true);

    // With a first wait: 5 s, then at most five attempts.
    server.clearJournal();
    EXPECT_EQ(run(legal().syncLoop(1, true, recordingWait())), LegalSyncResult::synced);
    EXPECT_EQ(count("POST", "/legal/accept"), 2u); // the last 503 of the queue, then success
    const std::vector<std::chrono::milliseconds> first{5s, 15s};
    EXPECT_EQ(waits, first);
    EXPECT_FALSE(stored()->pendingSync);
}

TEST_F(LegalTest, TheServerRetryDelayLengthensAWaitUpToTenMinutes)
{
    struct Case
    {
        int retryAfter;
        std::chrono::milliseconds wait;
    };
    for (const Case &c : {Case{30, 30s}, Case{900, 600s}, Case{2, 5s}}) {
        SCOPED_TRACE(c.retryAfter);
        storePending();
        answerAccept({429}, c.retryAfter);
        EXPECT_EQ(run(legal().syncLoop(1, false, recordingWait())), LegalSyncResult::synced);
        ASSERT_EQ(waits.size(), 1u);
        EXPECT_EQ(waits.front(), c.wait);
    }
}

TEST_F(LegalTest, RefusalsSessionChangesAndNothingToSendEndTheResend)
{
    EXPECT_EQ(run(legal().syncLoop(1, false, recordingWait())), LegalSyncResult::nothing);
    EXPECT_TRUE(server.journal().empty());

    storePending();
    answerAccept({401});
    EXPECT_EQ(run(legal().syncLoop(1, false, recordingWait())), LegalSyncResult::waiting);
    EXPECT_TRUE(stored().has_value());

    answerAccept({422});
    EXPECT_EQ(run(legal().syncLoop(1, false, recordingWait())), LegalSyncResult::rejected);
    EXPECT_FALSE(stored().has_value());

    // Signed out during a wait: the next attempt never happens.
    storePending();
    answerAccept({503, 503});
    ApiClient *api = client.get();
    LegalRepository::Wait signOut = [api](std::chrono::milliseconds) -> QCoro::Task<void> {
        api->setToken(std::nullopt);
        co_return;
    };
    server.clearJournal();
    EXPECT_EQ(run(legal().syncLoop(1, false, std::move(signOut))), LegalSyncResult::waiting);
    EXPECT_EQ(count("POST", "/legal/accept"), 1u);
    EXPECT_TRUE(stored()->pendingSync);
}

TEST_F(LegalTest, OneResendPerUserRunsOnTheInjectedClock)
{
    FakeClock clock;
    storePending();
    answerAccept({503});
    auto first = legal().syncPending(1);
    auto second = legal().syncPending(1, true);
    // Let the first attempt reach the stand-in, then move past the 5 s wait.
    // The bounds are real time for a loaded machine, not the test's clock.
    for (int i = 0; i < 2000 && count("POST", "/legal/accept") < 1; ++i)
        processEvents(5);
    EXPECT_TRUE(legal().isSyncing(1));
    // The test's clock moves on in real time while both wait, so the 5 s wait
    // passes however slowly a loaded machine answers.
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&clock] { clock.advance(1s); });
    ticker.start();
    EXPECT_EQ(run(std::move(first)), LegalSyncResult::synced);
    EXPECT_EQ(run(std::move(second)), LegalSyncResult::synced);
    ticker.stop();
    EXPECT_EQ(count("POST", "/legal/accept"), 2u);
    EXPECT_FALSE(legal().isSyncing(1));
    // Already sent: a new resend has nothing to do.
    EXPECT_EQ(run(legal().syncPending(1)), LegalSyncResult::nothing);
}

TEST_F(LegalTest, AnAcceptanceGivenThroughTheStandInIsTheServersStatus)
{
    standinInstallCommercialRoutes(server);
    EXPECT_EQ(run(legal().remoteStatus())->value("accepted", true), false);
    run(legal().accept(acceptance()));
    const std::optional<Json> status = run(legal().remoteStatus());
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->value("accepted", false), true);
    EXPECT_EQ(status->value("full_name", ""), "Jean Lemaire");
}

TEST_F(LegalTest, RetryRulesFollowTheStatus)
{
    auto error = [](int status, std::optional<std::chrono::seconds> after = std::nullopt) {
        return std::make_exception_ptr(ApiException(status, QStringLiteral("x"), std::nullopt, std::nullopt, std::nullopt, after));
    };
    for (int status : {0, 408, 429, 500, 503}) {
        SCOPED_TRACE(status);
        EXPECT_TRUE(LegalRepository::isRetriable(error(status)));
    }
    for (int status : {400, 401, 403, 404, 422}) {
        SCOPED_TRACE(status);
        EXPECT_FALSE(LegalRepository::isRetriable(error(status)));
    }
    EXPECT_FALSE(LegalRepository::isRetriable(std::make_exception_ptr(std::logic_error("bug"))));
    EXPECT_EQ(LegalRepository::retryDelay(9, error(503)), 300s);
    EXPECT_EQ(LegalRepository::retryDelay(-1, error(503)), 5s);
    EXPECT_EQ(LegalRepository::retryDelay(0, error(429, 20s)), 20s);
}

} // namespace
} // namespace pv::test::commercial
