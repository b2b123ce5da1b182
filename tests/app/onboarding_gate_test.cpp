#include "app/onboarding/onboarding_gate.h"
#include "shell_controller_fixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace pv::test {
namespace {

const char *stepName(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::none:
        return "none";
    case OnboardingStep::pending:
        return "pending";
    case OnboardingStep::welcome:
        return "welcome";
    case OnboardingStep::contact:
        return "contact";
    case OnboardingStep::company:
        return "company";
    }
    return "?";
}

// The gate over a real session and shell on the stand-in: a user of two
// companies (42 by default) without a phone number.
class OnboardingGateTest : public ShellControllerFixture
{
protected:
    void TearDown() override
    {
        gate.reset();
        ShellControllerFixture::TearDown();
    }
    Json &user() { return *server.user(userId); }

    // A new user (the fixture's with `changes`), session and shell.
    void resetWith(const Json &changes)
    {
        gate.reset();
        if (session->state() == SessionState::signedIn)
            signOut();
        if (!base)
            base = user();
        Json next = *base;
        next.erase("id");
        for (const auto &[key, value] : changes.items())
            next[key] = value;
        shell.reset();
        session = std::make_unique<AppSession>(*client);
        userId = server.addUser(next, "secret-pw");
        shell = std::make_unique<ShellController>(ShellController::Deps{*repos, *session, storeSav, quoteRequests,
                                                                         teams, prefs.get(), nullptr});
    }

    void createGate(QString demoEmail = {})
    {
        OnboardingGate::Config config;
        config.preferences = prefs.get();
        config.demoEmail = std::move(demoEmail);
        gate = std::make_unique<OnboardingGate>(*session, *shell, std::move(config));
    }
    // A sign-in during the run: the session was found signed out first.
    void freshSignIn()
    {
        runTask(session->restore());
        ASSERT_EQ(session->state(), SessionState::signedOut);
        start();
    }
    // A session restored while the application boots.
    void restoredSignIn() { start(); }
    const char *step() const { return stepName(gate->step()); }

    std::unique_ptr<OnboardingGate> gate;
    std::optional<Json> base;
};

TEST_F(OnboardingGateTest, StepFollowsRoleCompanyAndContactDetails)
{
    struct Row
    {
        const char *what;
        Json changes;
        bool fresh;
        const char *demoEmail;
        const char *step;
    };
    const Row rows[] = {
        {"fresh sign-in without a phone", Json::object(), true, "", "contact"},
        {"restored session without a phone", Json::object(), false, "", "none"},
        {"fresh sign-in with phone and e-mail", Json{{"phone", "+32470123456"}}, true, "", "none"},
        {"relay address in capitals counts as missing",
         Json{{"phone", "+32470123456"}, {"email", "Zk9@PrivateRelay.AppleID.com"}}, true, "", "contact"},
        {"administrator role", Json{{"role_id", 1}}, true, "", "none"},
        {"accountant role", Json{{"role_id", 8}}, true, "", "none"},
        {"ordinary role", Json{{"role_id", 4}}, true, "", "contact"},
        {"demonstration account", Json::object(), true, "AN@example.be", "none"},
        {"no company, restored, with a phone",
         Json{{"shops", Json::array()}, {"default_shop_id", nullptr}, {"phone", "+32470123456"}}, false, "", "company"},
        {"no company, restored, without a phone: contact first",
         Json{{"shops", Json::array()}, {"default_shop_id", nullptr}}, false, "", "contact"},
        {"no company, fresh: contact first", Json{{"shops", Json::array()}, {"default_shop_id", nullptr}}, true, "",
         "contact"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        resetWith(row.changes);
        createGate(QString::fromLatin1(row.demoEmail));
        if (row.fresh)
            freshSignIn();
        else
            restoredSignIn();
        EXPECT_STREQ(step(), row.step);
    }
}

TEST_F(OnboardingGateTest, ContactOfferedOnceAndRememberedAcrossRuns)
{
    createGate();
    freshSignIn();
    ASSERT_STREQ(step(), "contact");
    QSignalSpy changed(gate.get(), &OnboardingGate::changed);
    gate->markContactOffered();
    EXPECT_STREQ(step(), "none");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(prefs->value(OnboardingGate::kContactOfferedKey).toStringList(), QStringList{QString::number(userId)});

    // A later run reads the offered set back: a fresh sign-in asks nothing.
    gate.reset();
    signOut();
    createGate();
    start();
    EXPECT_TRUE(gate->freshLogin());
    EXPECT_STREQ(step(), "none");
}

TEST_F(OnboardingGateTest, PendingUntilTheProfileOrALoginCompanyIsKnown)
{
    struct Row
    {
        const char *what;
        Json sessionUser;
        const char *step;
    };
    const Row rows[] = {
        {"no profile, no default company", Json::object(), "pending"},
        {"no profile, a default company", Json{{"default_shop_id", 42}}, "none"},
        {"no profile, a default company in text", Json{{"default_shop_id", "42"}}, "pending"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        resetWith(Json::object());
        createGate();
        runTask(session->restore());
        Json sessionUser = row.sessionUser;
        sessionUser["id"] = userId;
        // Signed in, the shell's profile not read yet.
        runTask(session->adoptToken(server.issueToken(userId), sessionUser));
        EXPECT_STREQ(step(), row.step);
    }
}

TEST_F(OnboardingGateTest, WelcomeLastsUntilFinishedAndCallsBothCallbacksInOrder)
{
    user()["phone"] = "+32470123456";
    createGate();
    restoredSignIn();
    QStringList calls;
    gate->onWelcomeFinished = [&calls] { calls << QStringLiteral("unlock"); };
    gate->onWelcomeFinishedLater = [&calls] { calls << QStringLiteral("offers"); };
    EXPECT_TRUE(runTask(gate->enterWithWelcome(QStringLiteral("  Menuiserie Dupont  "))));
    EXPECT_STREQ(step(), "welcome");
    EXPECT_EQ(gate->welcomeShopName(), QStringLiteral("Menuiserie Dupont"));
    gate->finishWelcome();
    EXPECT_STREQ(step(), "none");
    EXPECT_EQ(calls, (QStringList{QStringLiteral("unlock"), QStringLiteral("offers")}));
    gate->finishWelcome();
    EXPECT_EQ(calls.size(), 2) << "a second finish calls nothing";

    // Without a company the welcome does not start.
    user()["shops"] = Json::array();
    user()["default_shop_id"] = nullptr;
    EXPECT_FALSE(runTask(gate->enterWithWelcome(QStringLiteral("Nouvelle"))));
    EXPECT_STREQ(step(), "company");
}

TEST_F(OnboardingGateTest, WebReturnHeldWhileNobodyListensAndDroppedWhenSignedOut)
{
    createGate();
    const QUrl link(QStringLiteral("pelvaro://onboarding/done?shop=42"));
    runTask(session->restore());
    gate->handleWebReturn(link);
    EXPECT_FALSE(gate->takePendingWebReturn().has_value()) << "signed out: dropped";

    runTask(session->adoptToken(server.issueToken(userId), Json{{"id", userId}}));
    ASSERT_STREQ(step(), "pending");
    const size_t profileReads = requests("GET", QStringLiteral("/user/profile"));
    gate->handleWebReturn(link);
    ASSERT_TRUE(TaskRunner::waitUntil([&] { return requests("GET", QStringLiteral("/user/profile")) > profileReads; }))
        << "the company is looked up again";
    EXPECT_EQ(gate->takePendingWebReturn(), link);
    EXPECT_FALSE(gate->takePendingWebReturn().has_value()) << "taken once";

    QList<QUrl> heard;
    QObject::connect(gate.get(), &OnboardingGate::webReturn, gate.get(), [&heard](const QUrl &url) { heard << url; });
    gate->handleWebReturn(link);
    EXPECT_EQ(heard, QList<QUrl>{link});
    EXPECT_FALSE(gate->takePendingWebReturn().has_value());
}

TEST(OnboardingGatePaths, OnlyTheOnboardingPageAndItsChildren)
{
    struct Row
    {
        const char *path;
        bool gate;
    };
    const Row rows[] = {{"/onboarding", true}, {"/onboarding/legal/cgu", true}, {"/onboardings", false},
                        {"/app/onboarding", false}, {"/", false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(OnboardingGate::isGatePath(QString::fromLatin1(row.path)), row.gate);
    }
}

} // namespace
} // namespace pv::test
