#include "core/api/api_fixture.h"
#include "core/session/app_session.h"
#include "core/session/offline_session.h"
#include "core/store/memory_secret_backend.h"
#include "core/store/secure_store.h"
#include "core/store/table_key.h"
#include "support/clock_driver.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

namespace pv::test {

namespace {

Json person(const char *email, const char *first, const char *last)
{
    Json user = Json::object();
    user["email"] = email;
    user["first_name"] = first;
    user["last_name"] = last;
    user["default_shop_id"] = 4;
    user["language_code"] = "nl";
    return user;
}

QCoro::Task<void> nothingMore() { co_return; }

} // namespace

class AppSessionTest : public ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<QSettings>(dir.filePath("prefs.ini"), QSettings::IniFormat);
        SecureStore::setPreferenceStore(prefs.get());
        SecureStore::setBackend(keychain);
        SecureStore::resetRun();
        OfflineSession::setPreferenceStore(prefs.get());
        AppSession::localAuthentication = nullptr;
        userId = server.addUser(person("an@example.be", "An", "Peeters"), "secret-pw");
        session = std::make_unique<AppSession>(*client);
    }
    void TearDown() override
    {
        session.reset();
        ApiFixture::TearDown();
    }

    // A token the stand-in knows, as if kept from an earlier run.
    QString storeValidToken()
    {
        const QString token = server.issueToken(userId);
        keychain->setItem(AppSession::kTokenKey, token);
        return token;
    }

    size_t meRequests() const { return server.journalFor("GET", "/me").size(); }

    FakeClock clock;
    QTemporaryDir dir;
    std::unique_ptr<QSettings> prefs;
    std::shared_ptr<MemorySecretBackend> keychain = std::make_shared<MemorySecretBackend>();
    qint64 userId = 0;
    std::unique_ptr<AppSession> session;
};

TEST_F(AppSessionTest, RestoreWithoutTokenSignsOutWithoutAnyRequest)
{
    runTask(session->restore());
    EXPECT_EQ(session->state(), SessionState::signedOut);
    EXPECT_TRUE(server.journal().empty());
}

TEST_F(AppSessionTest, RestoreBelievesA401OnlyWhenTheSecondAskAlsoRefuses)
{
    storeValidToken();
    server.addFault("GET", "/me", StandinFault::answer(401, Json{{"message", "Unauthenticated."}}).times(2));
    runWithClock(session->restore(), clock);
    EXPECT_EQ(session->state(), SessionState::signedOut);
    EXPECT_EQ(meRequests(), 2u);
    EXPECT_FALSE(keychain->items().contains(AppSession::kTokenKey));
    EXPECT_FALSE(client->token().has_value());
}

TEST_F(AppSessionTest, RestoreWithOne401ThenAnAnswerStaysSignedInWithThatUser)
{
    const QString token = storeValidToken();
    server.addFault("GET", "/me", StandinFault::answer(401).times(1));
    const QDateTime before = clock.now();
    runWithClock(session->restore(), clock);
    EXPECT_EQ(session->state(), SessionState::signedIn);
    EXPECT_EQ(meRequests(), 2u);
    EXPECT_GE(before.msecsTo(clock.now()), 1500); // the second ask waited on the clock
    EXPECT_EQ(session->displayName(), "An Peeters");
    EXPECT_EQ(keychain->items().value(AppSession::kTokenKey), token);
}

TEST_F(AppSessionTest, RestoreWithAServerErrorKeepsTheToken)
{
    const QString token = storeValidToken();
    server.addFault("GET", "/me", StandinFault::answer(500));
    runTask(session->restore());
    EXPECT_EQ(session->state(), SessionState::signedIn);
    EXPECT_EQ(client->token(), token);
    EXPECT_EQ(meRequests(), 1u);
}

TEST_F(AppSessionTest, ConcurrentExpiriesShareOneCheck)
{
    runTask(session->adoptToken(server.issueToken(userId), person("an@example.be", "An", "Peeters")));
    server.clearJournal();
    server.addFault("GET", "/me", StandinFault::answer(401));
    auto first = session->expire();
    auto second = session->expire();
    auto third = session->expire();
    runTask(std::move(first));
    runTask(std::move(second));
    runTask(std::move(third));
    EXPECT_EQ(meRequests(), 1u);
    EXPECT_EQ(session->state(), SessionState::signedOut);
    EXPECT_TRUE(session->user().empty());
}

TEST_F(AppSessionTest, ExpiryKeepsTheSessionWhenMeStillAnswers)
{
    runTask(session->adoptToken(server.issueToken(userId), person("an@example.be", "An", "Peeters")));
    runTask(session->expire());
    EXPECT_EQ(session->state(), SessionState::signedIn);
}

TEST_F(AppSessionTest, ExpiryDoesNotUndoASignInThatHappenedDuringTheCheck)
{
    runTask(session->adoptToken(QStringLiteral("old-token"), person("an@example.be", "An", "Peeters")));
    StandinResponder held;
    server.addAsyncRoute("GET", "/me", [&held](const StandinRequest &, StandinResponder respond) {
        held = std::move(respond);
    }, StandinAccess::Public);
    auto expiring = session->expire();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(held); }, 5000));
    runTask(session->adoptToken(QStringLiteral("new-token"), person("an@example.be", "An", "Peeters")));
    held(StandinResponse::message(401, QStringLiteral("Unauthenticated.")));
    runTask(std::move(expiring));
    EXPECT_EQ(session->state(), SessionState::signedIn);
    EXPECT_EQ(client->token(), QStringLiteral("new-token"));
}

TEST_F(AppSessionTest, LoginStoresTheTokenOnlyInTheSecureStore)
{
    Json user = person("an@example.be", "An", "Peeters");
    user["api_token"] = "leaky-secret";
    server.user(userId)->update(user);
    ASSERT_TRUE(runTask(session->login("an@example.be", "secret-pw")));
    EXPECT_EQ(session->state(), SessionState::signedIn);
    const QString token = client->token().value_or(QString());
    ASSERT_FALSE(token.isEmpty());
    EXPECT_EQ(keychain->items().value(AppSession::kTokenKey), token);

    prefs->sync();
    QFile file(dir.filePath("prefs.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray onDisk = file.readAll();
    EXPECT_FALSE(onDisk.contains(token.toUtf8()));
    EXPECT_FALSE(onDisk.contains("leaky-secret"));

    const std::optional<Json> stored = OfflineSession::load();
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["user_id"], userId);
    EXPECT_EQ((*stored)["user"]["language"], "nl");
    EXPECT_EQ((*stored)["user"]["first_name"], "An");
    EXPECT_FALSE((*stored)["user"].contains("api_token"));
}

TEST_F(AppSessionTest, RefusedLoginsKeepTheStateAndExplain)
{
    struct Case
    {
        StandinResponse answer;
        QString error;
    };
    const std::vector<Case> cases = {
        {StandinResponse::json(200, Json{{"success", false}}), QStringLiteral("Connexion refusée.")},
        {StandinResponse::message(422, QStringLiteral("Mot de passe incorrect.")),
         QStringLiteral("Mot de passe incorrect.")},
    };
    runTask(session->restore());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        route("POST", "/login", c.answer);
        EXPECT_FALSE(runTask(session->login("an@example.be", "wrong")));
        EXPECT_EQ(session->error(), c.error);
        EXPECT_EQ(session->state(), SessionState::signedOut);
        EXPECT_FALSE(client->token().has_value());
    }
}

TEST_F(AppSessionTest, OfflineStartLocksThenUnlocksAndConfirmsOnReconnect)
{
    storeValidToken();
    OfflineSession::save(Json{{"id", userId}, {"first_name", "An"}, {"last_name", "Peeters"}});
    auto gateway = installGateway();
    gateway->offline = true;

    runTask(session->restore());
    EXPECT_EQ(session->state(), SessionState::locked);
    EXPECT_EQ(session->lockedDisplayName(), "An Peeters");
    EXPECT_EQ(session->lockedUserId(), userId);

    // Without a local authentication the unlock is refused, never waved through.
    EXPECT_TRUE(runTask(session->unlockOffline()).has_value());
    EXPECT_EQ(session->state(), SessionState::locked);

    AppSession::localAuthentication = []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    EXPECT_EQ(runTask(session->unlockOffline()), std::nullopt);
    EXPECT_EQ(session->state(), SessionState::signedIn);
    EXPECT_TRUE(session->offlineUnlocked());

    int reconnected = 0;
    session->afterReconnect = [&reconnected] {
        ++reconnected;
        return nothingMore();
    };
    gateway->offline = false;
    runTask(session->refreshAfterReconnect());
    EXPECT_FALSE(session->offlineUnlocked());
    EXPECT_EQ(reconnected, 1);
    EXPECT_EQ(session->user()["email"], "an@example.be");
}

TEST_F(AppSessionTest, OfflineStartWithoutStoredSessionIsSignedInWithAnEmptyUser)
{
    storeValidToken();
    installGateway()->offline = true;
    runTask(session->restore());
    EXPECT_EQ(session->state(), SessionState::signedIn);
    EXPECT_TRUE(session->user().empty());
    EXPECT_EQ(runTask(session->unlockOffline()), QStringLiteral("Aucune session mémorisée."));
}

TEST_F(AppSessionTest, LogoutWhileOfflineSignsOutAndForgetsTheSummary)
{
    runTask(session->adoptToken(server.issueToken(userId), Json{{"id", userId}, {"email", "an@example.be"}}));
    ASSERT_TRUE(OfflineSession::load());
    installGateway()->offline = true;
    runTask(session->logout());
    EXPECT_EQ(session->state(), SessionState::signedOut);
    EXPECT_FALSE(OfflineSession::load());
    EXPECT_FALSE(keychain->items().contains(AppSession::kTokenKey));
}

TEST_F(AppSessionTest, DisplayNamesAndTheTableKeyOfTheProvidedUser)
{
    EXPECT_EQ(AppSession::displayNameOf(Json{{"first_name", "An"}}), "An");
    EXPECT_EQ(AppSession::displayNameOf(Json{{"email", "x@y.be"}}), "x@y.be");
    EXPECT_EQ(AppSession::displayNameOf(Json::object()), "Utilisateur");

    runTask(session->adoptToken(QStringLiteral("t"), Json{{"id", 42}}));
    QWidget page;
    QWidget child(&page);
    session->provideTo(&page);
    EXPECT_EQ(AppSession::of(&child), session.get());
    EXPECT_EQ(pvTableKey(&child, "invoices"), "u42.invoices");
    QWidget stranger;
    EXPECT_EQ(pvTableKey(&stranger, "invoices"), "u0.invoices");
}

} // namespace pv::test
