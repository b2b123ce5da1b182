#include "data/repositories/auth_repository.h"
#include "data/repositories/reference_repository.h"
#include "features/auth/auth_login_controller.h"
#include "features/auth/auth_login_screen.h"
#include "features/auth/auth_two_factor_controller.h"
#include "features/auth/auth_two_factor_screen.h"
#include "features/auth/widgets/auth_error_banner.h"
#include "features/auth/widgets/digit_code_input.h"
#include "features/auth/auth_fixture.h"
#include "ui/components/auth.h"

#include <QLineEdit>
#include <QTest>
#include <memory>
#include <optional>

namespace pv::test {

namespace {

using auth::AuthDeps;
using auth::AuthLoginCallbacks;
using auth::AuthLoginScreen;
using auth::AuthTwoFactorScreen;
using AuthSignIn = AuthFixture;



// The whole road of an account with a second factor: the password attempt is
// refused with words naming the code, the two-factor screen gets the e-mail
// and password in memory, and the sixth digit signs in by itself.
TEST_F(AuthSignIn, PasswordThenSecondFactorSignsIn)
{
    std::optional<std::pair<QString, QString>> handedOver;
    AuthLoginCallbacks callbacks;
    callbacks.onTwoFactorRequired = [&](const QString &email, const QString &password) {
        handedOver = {email, password};
    };
    AuthLoginScreen login(deps(), callbacks);
    login.resize(1280, 800);
    login.show();
    type(login.emailField()->input(), QStringLiteral("  SEC@example.be "));
    type(login.passwordField()->input(), QStringLiteral("  pw with spaces "));
    QTest::keyClick(login.passwordField()->input(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return handedOver.has_value(); }));
    EXPECT_EQ(handedOver->first, QStringLiteral("SEC@example.be")) << "the e-mail is trimmed";
    EXPECT_EQ(handedOver->second, QStringLiteral("  pw with spaces ")) << "the password goes as typed";
    EXPECT_TRUE(login.controller()->error().isEmpty()) << "a second-factor refusal is no error";
    EXPECT_NE(session->state(), SessionState::signedIn);

    bool loggedIn = false;
    AuthTwoFactorScreen challenge(deps(), handedOver->first, handedOver->second, [&] { loggedIn = true; });
    challenge.resize(1280, 800);
    challenge.show();
    EXPECT_FALSE(challenge.submitButton()->isActive());
    typeDigits(challenge.digits(), QStringLiteral("48291"));
    EXPECT_FALSE(challenge.submitButton()->isActive()) << "five digits do not enable the button";
    typeDigits(challenge.digits(), QStringLiteral("3"), 5);
    ASSERT_TRUE(waitFor([&] { return loggedIn; }));
    EXPECT_EQ(session->state(), SessionState::signedIn);
    EXPECT_EQ(requests("POST", "/login"), 2u);
    const auto sent = Json::parse(server.journalFor("POST", "/login").back().body.toStdString());
    EXPECT_EQ(sent.value("code", ""), kCode);
    EXPECT_FALSE(sent.contains("recovery_code"));
}

// What the server answers to a second factor, one attempt per row and in
// order: a wrong code empties the boxes, a recovery code works once.
TEST_F(AuthSignIn, SecondFactorAnswers)
{
    struct Row
    {
        const char *name;
        bool recovery;
        QString value;
        bool signsIn;
        QString error;
    };
    const std::vector<Row> rows = {
        {"wrong code", false, QStringLiteral("000000"), false,
         QStringLiteral("Code de double authentification invalide.")},
        {"recovery code, trimmed", true, QStringLiteral("  RC-ONE "), true, {}},
        {"same recovery code again", true, QStringLiteral("RC-ONE"), false,
         QStringLiteral("Code de récupération invalide.")},
        {"other recovery code", true, QStringLiteral("RC-TWO"), true, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (session->state() == SessionState::signedIn)
            signOut();
        bool loggedIn = false;
        AuthTwoFactorScreen screen(deps(), QStringLiteral("sec@example.be"), QStringLiteral("  pw with spaces "),
                                   [&] { loggedIn = true; });
        screen.show();
        const size_t before = requests("POST", "/login");
        if (row.recovery) {
            screen.toggleMode();
            type(screen.recoveryField()->input(), row.value);
            QTest::keyClick(screen.recoveryField()->input(), Qt::Key_Return);
        } else {
            typeDigits(screen.digits(), row.value);
        }
        ASSERT_TRUE(waitFor([&] { return !screen.controller()->busy() && requests("POST", "/login") == before + 1; }));
        ASSERT_TRUE(waitFor([&] { return !screen.controller()->busy(); }));
        processEvents();
        EXPECT_EQ(loggedIn, row.signsIn);
        EXPECT_EQ(session->state() == SessionState::signedIn, row.signsIn);
        EXPECT_EQ(screen.errorBanner()->message(), row.error);
        const auto sent = Json::parse(server.journalFor("POST", "/login").back().body.toStdString());
        if (row.recovery)
            EXPECT_EQ(QString::fromStdString(sent.value("recovery_code", "")), row.value.trimmed());
        else
            EXPECT_TRUE(screen.digits()->code().isEmpty()) << "a refused code leaves empty boxes";
    }
}

// Switching between code and recovery code forgets the digits and the error:
// the button never stays enabled over empty boxes.
TEST_F(AuthSignIn, SwitchingModeClearsCodeAndError)
{
    auth::AuthTwoFactorController controller(deps(), QStringLiteral("sec@example.be"), QStringLiteral("x"));
    controller.setRecoveryMode(true);
    controller.setRecoveryText(QStringLiteral("   "));
    EXPECT_TRUE(controller.canSubmit()) << "spaces enable the button";
    runTask(controller.submit());
    EXPECT_EQ(requests("POST", "/login"), 0u) << "but nothing is sent";
    controller.setRecoveryMode(false);
    for (QChar digit : QStringLiteral("12345"))
        controller.setCode(controller.code() + digit);
    controller.setRecoveryMode(true);
    controller.setRecoveryMode(false);
    EXPECT_TRUE(controller.code().isEmpty());
    EXPECT_FALSE(controller.canSubmit());
}

// Password attempts: what is sent, what is shown, what is remembered.
TEST_F(AuthSignIn, PasswordAttempts)
{
    struct Row
    {
        const char *name;
        QString email;
        QString password;
        bool remember;
        size_t requests;
        QString error;
        bool signsIn;
        std::optional<QString> remembered;
    };
    const std::vector<Row> rows = {
        {"spaces only", QStringLiteral("   "), QStringLiteral("secret-pw"), true, 0,
         QStringLiteral("Identifiants incorrects."), false, std::nullopt},
        {"refused, remembered anyway", QStringLiteral(" an@example.be "), QStringLiteral("wrong"), true, 1,
         QStringLiteral("Identifiants invalides."), false, QStringLiteral("an@example.be")},
        {"refused, unticked forgets", QStringLiteral("an@example.be"), QStringLiteral("wrong"), false, 1,
         QStringLiteral("Identifiants invalides."), false, std::nullopt},
        {"accepted", QStringLiteral("an@example.be"), QStringLiteral("secret-pw"), true, 1, {}, true,
         QStringLiteral("an@example.be")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (session->state() == SessionState::signedIn)
            signOut();
        bool loggedIn = false;
        AuthLoginCallbacks callbacks;
        callbacks.onLoggedIn = [&] { loggedIn = true; };
        AuthLoginScreen screen(deps(), callbacks);
        screen.show();
        screen.controller()->setRemember(row.remember);
        type(screen.emailField()->input(), row.email);
        type(screen.passwordField()->input(), row.password);
        const size_t before = requests("POST", "/login");
        // Enter twice quickly: one request.
        QTest::keyClick(screen.passwordField()->input(), Qt::Key_Return);
        QTest::keyClick(screen.passwordField()->input(), Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return !screen.controller()->busy(); }));
        processEvents();
        EXPECT_EQ(requests("POST", "/login") - before, row.requests);
        EXPECT_EQ(screen.errorBanner()->message(), row.error);
        EXPECT_EQ(loggedIn, row.signsIn);
        EXPECT_EQ(session->state() == SessionState::signedIn, row.signsIn);
        if (row.requests) {
            const QVariant stored = prefs->value(QLatin1String(auth::AuthLoginController::kRememberedEmailKey));
            EXPECT_EQ(stored.isValid() ? std::optional<QString>(stored.toString()) : std::nullopt, row.remembered);
        }
    }
    // A new screen offers the remembered address.
    AuthLoginScreen again(deps(), {});
    EXPECT_EQ(again.emailField()->input()->text(), QStringLiteral("an@example.be"));
}

} // namespace

} // namespace pv::test
