#include "features/auth/auth_fixture.h"
#include "features/auth/auth_password_reset.h"

namespace pv::test {
namespace {

using auth::AuthForgotPasswordController;
using auth::AuthResetPasswordController;
using AuthPasswordReset = AuthFixture;

// From the forgotten password to a sign-in with the new one, over the
// stand-in that "mails" the token.
TEST_F(AuthPasswordReset, LinkThenNewPasswordThenSignIn)
{
    AuthForgotPasswordController forgot(deps());
    struct Ask
    {
        const char *name;
        QString email;
        size_t requests;
        QString error;
        bool success;
    };
    const Ask asks[] = {
        {"no @", QStringLiteral("an.example.be"), 0, QStringLiteral("Email invalide"), false},
        {"trimmed address", QStringLiteral("  an@example.be "), 1, {}, true},
    };
    for (const Ask &ask : asks) {
        SCOPED_TRACE(ask.name);
        const size_t before = requests("POST", "/forgot-password");
        forgot.email = ask.email;
        runTask(forgot.submit());
        EXPECT_EQ(requests("POST", "/forgot-password") - before, ask.requests);
        EXPECT_EQ(forgot.error(), ask.error);
        EXPECT_EQ(!forgot.success().isEmpty(), ask.success);
    }
    const QString token = server.accounts().resetTokens.value(QStringLiteral("an@example.be"));
    ASSERT_FALSE(token.isEmpty());

    struct Reset
    {
        const char *name;
        QString token;
        QString email;
        QString password;
        QString confirmation;
        size_t requests;
        QString error;
        QString fieldError; // the first field in error
        bool resets;
    };
    const Reset resets[] = {
        {"short and different", token, QStringLiteral("an@example.be"), QStringLiteral("short"),
         QStringLiteral("other"), 0, {}, QStringLiteral("Min. 8 caractères"), false},
        {"address without @ is said so", token, QStringLiteral("an.example.be"), QStringLiteral("new-secret"),
         QStringLiteral("new-secret"), 0, {}, QStringLiteral("Email invalide"), false},
        {"wrong token", QStringLiteral("nope"), QStringLiteral("an@example.be"), QStringLiteral("new-secret"),
         QStringLiteral("new-secret"), 1, QStringLiteral("Ce lien de réinitialisation est invalide ou expiré."), {},
         false},
        {"good token", token, QStringLiteral(" an@example.be "), QStringLiteral("new-secret"),
         QStringLiteral("new-secret"), 1, {}, {}, true},
    };
    for (const Reset &row : resets) {
        SCOPED_TRACE(row.name);
        AuthResetPasswordController reset(deps(), row.token, row.email);
        reset.password = row.password;
        reset.confirmation = row.confirmation;
        bool done = false;
        QString loud;
        QObject::connect(&reset, &AuthResetPasswordController::passwordReset, [&] { done = true; });
        QObject::connect(&reset, &AuthResetPasswordController::failedLoudly, [&](const QString &m) { loud = m; });
        const size_t before = requests("POST", "/reset-password");
        runTask(reset.submit());
        EXPECT_EQ(requests("POST", "/reset-password") - before, row.requests);
        EXPECT_EQ(reset.error(), row.error);
        EXPECT_EQ(loud, row.error) << "a refusal also shows in a toast";
        const QString firstFieldError = !reset.passwordError().isEmpty() ? reset.passwordError() : reset.emailError();
        EXPECT_EQ(firstFieldError, row.fieldError);
        EXPECT_EQ(done, row.resets);
    }
    EXPECT_TRUE(runTask(session->login(QStringLiteral("an@example.be"), QStringLiteral("new-secret"))));
}

} // namespace
} // namespace pv::test
