#include "api_fixture.h"

#include "core/api/api_texts.h"
#include "support/deep_json.h"

namespace pv::test {
namespace {

class ApiBounds : public ApiFixture
{
};

// A deep answer over loopback fails as a malformed answer, not as a network
// failure (which would send the client to its device copies), and no crash.
TEST_F(ApiBounds, DeepAnswersFailAsMalformed)
{
    const std::shared_ptr<ScriptedGateway> gateway = installGateway();
    for (const DeepCase &c : kDeepCases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        server.addFault("GET", QStringLiteral("/deep"),
                        StandinFault::answer(200).withBody("application/json", deepJsonText(c.depth, c.shape)));
        const std::optional<ApiException> failure = apiFailure(client->get(QStringLiteral("/deep")));
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->code().value_or(QString()), QStringLiteral("MALFORMED_ANSWER"));
        EXPECT_EQ(failure->message(), api_texts::malformedAnswer());
        EXPECT_EQ(gateway->networkErrors, 0);
    }
}

TEST_F(ApiBounds, AnswersAboveTheCapAreRefused)
{
    struct Case
    {
        const char *name;
        qint64 bodyBytes;
        bool refused;
    };
    const Case cases[] = {
        {"below the cap, parsed on a worker", 700 * 1024, false},
        {"just above the cap", (1 << 20) + 1, true},
        {"far above the cap", 16 << 20, true},
    };
    const qint64 cap = 1 << 20;
    client->setAnswerCap(cap);
    const std::shared_ptr<ScriptedGateway> gateway = installGateway();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // {"t":"…"} is the filler and 8 bytes.
        const QByteArray filler(c.bodyBytes - 8, 'a');
        const QByteArray body = "{\"t\":\"" + filler + "\"}";
        route("GET", QStringLiteral("/big"), StandinResponse::bytes(200, "application/json", body));
        if (c.refused) {
            const std::optional<ApiException> failure = apiFailure(client->get(QStringLiteral("/big")));
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->code().value_or(QString()), QStringLiteral("ANSWER_TOO_LARGE"));
            EXPECT_EQ(failure->message(), api_texts::answerTooLarge());
        } else {
            const Json answer = runTask(client->get(QStringLiteral("/big")));
            EXPECT_EQ(answer["t"].get_ref<const std::string &>().size(), size_t(filler.size()));
        }
        EXPECT_EQ(gateway->networkErrors, 0);
    }
}

TEST(ApiAuthenticationPath, IsCheckedOnTheNormalisedPath)
{
    struct Case
    {
        const char *path;
        bool authentication;
    };
    const Case cases[] = {
        {"/login", true},
        {"/login?remember=1", true},
        {"//login", true},
        {"/./login", true},
        {"/customers/../login", true},
        {"/%6Cogin", true},
        {"/LOGIN", true},
        {"login", true},
        {"/two-factor/verify", true},
        {"/two-factor//verify", true},
        {"/customers", false},
        {"/customers?next=/login", false},
        {"/login/../customers", false},
        {"/two-factor", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ApiClient::isAuthenticationPath(QString::fromLatin1(c.path)), c.authentication);
    }
}

} // namespace
} // namespace pv::test
