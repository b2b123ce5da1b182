#include "core/links/web_addresses.h"
#include "core/login/web_sign_in.h"
#include "features/auth/auth_fixture.h"
#include "support/fake_clock.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

namespace pv::test {
namespace {

class WebSignInTest : public AuthFixture
{
protected:
    void SetUp() override
    {
        AuthFixture::SetUp();
        Clock::setInstance(&clock);
        WebSignIn::reset();
        ASSERT_TRUE(WebAddresses::setWebBase(WebAddresses::webBaseOfApi(server.baseUrl())));
    }
    void TearDown() override
    {
        WebSignIn::reset();
        WebAddresses::setWebBase(QUrl());
        Clock::setInstance(nullptr);
        AuthFixture::TearDown();
    }

    // What the browser does with the web sign-in page: follow it to the
    // link that it sends back to the application.
    QUrl browse(const QUrl &page)
    {
        QNetworkAccessManager network;
        QNetworkRequest request(page);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply *reply = network.get(request);
        EXPECT_TRUE(QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000));
        const QUrl location(QString::fromUtf8(reply->rawHeader("Location")));
        reply->deleteLater();
        return location;
    }
    static QUrl withState(QUrl link, const std::optional<QString> &state)
    {
        QUrlQuery query(link);
        query.removeAllQueryItems(QStringLiteral("state"));
        if (state)
            query.addQueryItem(QStringLiteral("state"), *state);
        link.setQuery(query);
        return link;
    }

    FakeClock clock{QDateTime(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC)};
};

// A token coming back from the browser signs in only with the state this run
// handed out, once, within ten minutes.
TEST_F(WebSignInTest, TokenAdoptedOnlyWithItsOwnState)
{
    struct Row
    {
        const char *name;
        std::function<QUrl(const QUrl &link)> tamper;
        std::chrono::minutes wait;
        bool signsIn;
    };
    std::vector<Row> rows = {
        {"state as handed out", [](const QUrl &link) { return link; }, std::chrono::minutes(0), true},
        {"wrong state", [](const QUrl &link) { return withState(link, QStringLiteral("AAAA")); },
         std::chrono::minutes(0), false},
        {"no state", [](const QUrl &link) { return withState(link, std::nullopt); }, std::chrono::minutes(0), false},
        {"state after ten minutes", [](const QUrl &link) { return link; }, std::chrono::minutes(11), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (session->state() == SessionState::signedIn)
            signOut();
        const QUrl page = WebSignIn::startUrl(QStringLiteral("google"));
        const QString state = QUrlQuery(page).queryItemValue(QStringLiteral("state"));
        EXPECT_EQ(QByteArray::fromBase64(state.toLatin1(), QByteArray::Base64UrlEncoding).size(), 32);
        const QUrl link = browse(page);
        ASSERT_EQ(link.scheme(), QStringLiteral("pelvaro"));
        clock.advance(row.wait);
        EXPECT_EQ(runTask(WebSignIn::adoptLink(*session, row.tamper(link))), row.signsIn);
        EXPECT_EQ(session->state() == SessionState::signedIn, row.signsIn);
    }
}

TEST_F(WebSignInTest, ReusedStateIsRefused)
{
    const QUrl link = browse(WebSignIn::startUrl(QStringLiteral("apple")));
    ASSERT_TRUE(runTask(WebSignIn::adoptLink(*session, link)));
    signOut();
    EXPECT_FALSE(runTask(WebSignIn::adoptLink(*session, link)));
    EXPECT_NE(session->state(), SessionState::signedIn);
}

TEST(WebAddresses, OnlyHttpsOrLoopbackBases)
{
    const std::vector<std::pair<QString, bool>> rows = {
        {QStringLiteral("https://app.example.be"), true}, {QStringLiteral("http://127.0.0.1:8080"), true},
        {QStringLiteral("http://localhost:9"), true},     {QStringLiteral("http://app.example.be"), false},
        {QStringLiteral("ftp://app.example.be"), false},  {QStringLiteral("https://user@app.example.be"), false},
        {QStringLiteral("javascript:alert(1)"), false},
    };
    for (const auto &[base, allowed] : rows) {
        SCOPED_TRACE(base.toStdString());
        EXPECT_EQ(WebAddresses::isAllowedBase(QUrl(base)), allowed);
    }
}

} // namespace
} // namespace pv::test
