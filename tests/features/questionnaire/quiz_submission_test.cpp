#include "quiz_fixture.h"

#include "core/session/app_session.h"

namespace pv::test {
namespace {

using questionnaire::FiduciaryMode;
using questionnaire::QuizData;

class QuizSubmissionTest : public QuizFixture
{
protected:
    void answerEverything(const QString &email)
    {
        loadReference();
        setData([email](QuizData &d) {
            d.firstName = QStringLiteral(" Léa ");
            d.lastName = QStringLiteral("Lambert");
            d.email = email;
            d.password = QStringLiteral("long-enough");
            d.passwordConfirmation = QStringLiteral("long-enough");
            d.companyName = QStringLiteral("Lambert SRL");
            d.legalFormId = 1;
            d.companyEmail = email;
            d.address = QStringLiteral("Rue 1");
            d.city = QStringLiteral("Bruxelles");
            d.fiduciaryMode = FiduciaryMode::existing;
            d.fiduciaryId = 501;
            d.acceptTerms = true;
        });
    }
};

TEST_F(QuizSubmissionTest, ResubmitAfterAFailedCompanyRegistersOnce)
{
    answerEverything(QStringLiteral("Lea@Example.be"));
    server.accounts().signup.shopFailures = 1;
    EXPECT_FALSE(runTask(controller->submit()));
    EXPECT_TRUE(controller->accountCreated());
    ASSERT_TRUE(controller->submitError().has_value());
    EXPECT_FALSE(controller->submitError()->isEmpty());
    EXPECT_FALSE(controller->submitting());
    EXPECT_EQ(session->state(), SessionState::signedIn);
    EXPECT_EQ(requests("POST", "/register"), 1u);
    EXPECT_EQ(requests("POST", "/shops"), 1u);
    EXPECT_EQ(requests("POST", "/shops/{id}/accounting/link"), 0u);

    EXPECT_TRUE(runTask(controller->submit()));
    EXPECT_FALSE(controller->submitError().has_value());
    EXPECT_EQ(requests("POST", "/register"), 1u);
    EXPECT_EQ(requests("POST", "/shops"), 2u);
    const auto links = server.journalFor("POST", "/shops/{id}/accounting/link");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(Json::parse(links.front().body.toStdString())["fiduciary_id"], 501);
    const Json registered = Json::parse(server.journalFor("POST", "/register").front().body.toStdString());
    EXPECT_EQ(registered["email"], "lea@example.be");
    EXPECT_EQ(registered["first_name"], "Léa");
    EXPECT_FALSE(registered.contains("phone"));
    EXPECT_FALSE(registered.contains("referral_code"));
    const qint64 created = server.userIdByEmail(QStringLiteral("lea@example.be"));
    ASSERT_NE(created, 0);
    EXPECT_EQ((*server.user(created))["shops"].size(), 1u);
}

TEST_F(QuizSubmissionTest, RegistrationOutcomes)
{
    struct Row
    {
        const char *name;
        const char *email;
        bool givesToken;
        bool succeeds;
        size_t logins;
        size_t shops;
        const char *error;
    };
    const Row rows[] = {
        {"token in the answer", "one@example.be", true, true, 0, 1, ""},
        {"success without token signs in", "two@example.be", false, true, 1, 1, ""},
        {"address already used", "an@example.be", true, false, 0, 0, "Cette adresse e-mail est déjà utilisée."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        server.accounts().registerGivesToken = row.givesToken;
        runTask(session->logout());
        controller = std::make_unique<questionnaire::QuizController>(*repos, std::nullopt, session.get());
        answerEverything(QString::fromLatin1(row.email));
        EXPECT_EQ(runTask(controller->submit()), row.succeeds);
        EXPECT_EQ(controller->accountCreated(), row.succeeds);
        EXPECT_EQ(session->state() == SessionState::signedIn, row.succeeds);
        EXPECT_EQ(requests("POST", "/login"), row.logins);
        EXPECT_EQ(requests("POST", "/shops"), row.shops);
        EXPECT_EQ(controller->submitError().value_or(QString()).toStdString(), row.error);
    }
}

TEST_F(QuizSubmissionTest, ASecondSubmitWhileOneRunsSendsNothing)
{
    answerEverything(QStringLiteral("three@example.be"));
    server.addFault("POST", QStringLiteral("/register"), StandinFault::delayed(std::chrono::milliseconds(200)).times(1));
    auto first = controller->submit();
    EXPECT_TRUE(controller->submitting());
    EXPECT_FALSE(runTask(controller->submit()));
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_EQ(requests("POST", "/register"), 1u);
    EXPECT_EQ(requests("POST", "/shops"), 1u);
}

} // namespace
} // namespace pv::test
