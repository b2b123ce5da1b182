#include "core/links/url_launcher.h"
#include "core/links/web_addresses.h"
#include "core/login/web_sign_in.h"
#include "features/auth/apple_sign_in.h"
#include "features/auth/auth_fixture.h"
#include "features/auth/social_sign_in.h"
#include "features/auth/widgets/social_login_block.h"
#include "ui/components/auth.h"

#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>
#include <qcoro/qcorotimer.h>

namespace pv::test {
namespace {

using namespace std::chrono_literals;

// The system's Apple service as a fake: it answers after a turn of the event
// loop with an identity token that the stand-in accepts for `email`.
class FakeApple final : public auth::IAppleSignIn
{
public:
    QCoro::Task<auth::AppleCredential> request(QString hashedNonce) override
    {
        ++requests;
        hashes << hashedNonce;
        QTimer turn;
        turn.setSingleShot(true);
        turn.start(0ms);
        co_await turn;
        co_return auth::AppleCredential{QStringLiteral("apple:") + email + QLatin1Char(':') + hashedNonce, {}, {}, {}};
    }
    int requests = 0;
    QStringList hashes;
    QString email = QStringLiteral("an@example.be");
};

class SocialSignInTest : public AuthFixture
{
protected:
    void SetUp() override
    {
        AuthFixture::SetUp();
        UrlLauncher::setBackend([this](const QUrl &url) {
            opened << url;
            return true;
        });
        WebAddresses::setWebBase(WebAddresses::webBaseOfApi(server.baseUrl()));
    }
    void TearDown() override
    {
        auth::IAppleSignIn::install(nullptr);
        UrlLauncher::setBackend(nullptr);
        WebAddresses::setWebBase(QUrl());
        WebSignIn::reset();
        AuthFixture::TearDown();
    }
    QList<QUrl> opened;
};

// Two quick taps on "Continuer avec Apple" make one attempt; the server gets
// the nonce whose digest Apple was given, and the session is signed in.
TEST_F(SocialSignInTest, DoubleTapOnAppleMakesOneAttempt)
{
    FakeApple apple;
    auth::IAppleSignIn::install(&apple);
    bool loggedIn = false;
    QString error;
    auth::SocialLoginBlock block(deps(), [&] { loggedIn = true; }, [&](const QString &m) { error = m; });
    block.show();
    QTest::mouseClick(block.appleButton(), Qt::LeftButton);
    QTest::mouseClick(block.appleButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loggedIn || !error.isEmpty(); }, 5000));
    processEvents();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(apple.requests, 1);
    EXPECT_EQ(requests("POST", "/apple-login"), 1u);
    EXPECT_EQ(session->state(), SessionState::signedIn);
    ASSERT_EQ(apple.hashes.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(apple.hashes.first()).hasMatch());
    const auto sent = Json::parse(server.journalFor("POST", "/apple-login").back().body.toStdString());
    EXPECT_EQ(auth::sha256Hex(QString::fromStdString(sent.value("nonce", ""))), apple.hashes.first());
    EXPECT_TRUE(sent.contains("first_name") && sent["first_name"].is_null()) << "Apple's missing names go as null";
    EXPECT_FALSE(block.controller()->busy());
}

// What the Apple service's answers lead to.
TEST_F(SocialSignInTest, AppleOutcomes)
{
    struct Row
    {
        const char *name;
        std::optional<QString> email; // none: the default service of this desktop
        bool signsIn;
        bool toWeb;
        QString error;
    };
    const Row rows[] = {
        {"no service here: the web sign-in opens", std::nullopt, false, true, {}},
        {"unknown Apple account", QStringLiteral("nobody@example.be"), false, false,
         QStringLiteral("Aucun compte pour cet identifiant Apple.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        opened.clear();
        FakeApple apple;
        if (row.email) {
            apple.email = *row.email;
            auth::IAppleSignIn::install(&apple);
        } else {
            auth::IAppleSignIn::install(nullptr);
        }
        auth::SocialSignIn social(deps());
        QString error;
        bool web = false;
        QObject::connect(&social, &auth::SocialSignIn::failed, [&](const QString &m) { error = m; });
        QObject::connect(&social, &auth::SocialSignIn::handedToWeb, [&] { web = true; });
        runTask(social.apple());
        EXPECT_EQ(session->state() == SessionState::signedIn, row.signsIn);
        EXPECT_EQ(web, row.toWeb);
        EXPECT_EQ(error, row.error);
        EXPECT_FALSE(social.busy());
        if (row.toWeb) {
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened.first().path(), QStringLiteral("/login/apple"));
            EXPECT_FALSE(QUrlQuery(opened.first()).queryItemValue(QStringLiteral("state")).isEmpty());
        }
    }
}

TEST(AppleNonce, FreshEachTimeFromItsAlphabet)
{
    const QRegularExpression shape(QStringLiteral("^[0-9A-VX-Za-z._-]{32}$"));
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i) {
        const QString nonce = auth::appleNonce();
        EXPECT_TRUE(shape.match(nonce).hasMatch()) << nonce.toStdString();
        seen.insert(nonce);
    }
    EXPECT_EQ(seen.size(), 20);
}

} // namespace
} // namespace pv::test
