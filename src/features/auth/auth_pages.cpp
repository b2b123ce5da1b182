#include "features/auth/auth_pages.h"

#include "features/auth/auth_handoff.h"
#include "features/auth/auth_login_screen.h"
#include "features/auth/auth_password_screens.h"
#include "features/auth/auth_register_screen.h"
#include "features/auth/auth_reset_link.h"
#include "features/auth/auth_splash.h"
#include "features/auth/auth_two_factor_screen.h"
#include "features/auth/auth_verify_screen.h"
#include "core/session/account_deletion_notice.h"
#include "ui/navigation/page_registry.h"

#include <QTimer>

namespace pv::auth {

QWidget *AuthPages::login(AuthDeps deps, AuthLoginCallbacks callbacks)
{
    return new AuthLoginScreen(std::move(deps), std::move(callbacks));
}

QWidget *AuthPages::registerAccount(AuthDeps deps, std::function<void()> onRegistered,
                                    std::function<void()> onGoToLogin)
{
    return new AuthRegisterScreen(std::move(deps), std::move(onRegistered), std::move(onGoToLogin));
}

QWidget *AuthPages::twoFactor(AuthDeps deps, const QString &email, std::function<void()> onLoggedIn,
                              const QString &password, std::function<void()> onGoToLogin)
{
    return new AuthTwoFactorScreen(std::move(deps), email, password, std::move(onLoggedIn), std::move(onGoToLogin));
}

namespace pages_detail {
std::function<void()> goTo(const PageRequest &request, const QString &location)
{
    auto go = request.go;
    return [go, location] {
        if (go)
            go(location);
    };
}
} // namespace pages_detail

void registerAuthPages(PageRegistry &registry)
{
    using pages_detail::goTo;
    registry.addPage(QStringLiteral("/splash"), [](const PageRequest &) -> QWidget * { return new AuthSplashScreen; });
    registry.addPage(QStringLiteral("/login"), [](const PageRequest &request) {
        AuthLoginCallbacks callbacks;
        auto home = goTo(request, QStringLiteral("/dashboard"));
        callbacks.onLoggedIn = [home] {
            AccountDeletionNotice::forget();
            home();
        };
        callbacks.statusMessage = AccountDeletionNotice::message();
        callbacks.statusDetail = AccountDeletionNotice::detail();
        callbacks.onGoToRegister = goTo(request, QStringLiteral("/register"));
        callbacks.onGoToForgotPassword = goTo(request, QStringLiteral("/forgot-password"));
        auto challenge = goTo(request, QStringLiteral("/two-factor-challenge"));
        callbacks.onTwoFactorRequired = [challenge](const QString &email, const QString &password) {
            TwoFactorHandoff::put({email, password});
            challenge();
        };
        return AuthPages::login(AuthDeps::fromRoot(), std::move(callbacks));
    });
    registry.addPage(QStringLiteral("/register"), [](const PageRequest &request) {
        return AuthPages::registerAccount(AuthDeps::fromRoot(), goTo(request, QStringLiteral("/dashboard")),
                                          goTo(request, QStringLiteral("/login")));
    });
    registry.addPage(QStringLiteral("/forgot-password"), [](const PageRequest &request) {
        return new AuthForgotPasswordScreen(AuthDeps::fromRoot(), goTo(request, QStringLiteral("/login")),
                                            goTo(request, QStringLiteral("/register")));
    });
    registry.addPage(QStringLiteral("/reset-password/:token"), [](const PageRequest &request) -> QWidget * {
        const QString token = request.params.value(QStringLiteral("token"));
        if (token != QLatin1String(ResetLinkHandoff::kPlaceholder) && request.go) {
            // Move the token out of the location before anything keeps it.
            ResetLinkHandoff::put({token, request.params.value(QStringLiteral("email"))});
            auto go = request.go;
            QTimer::singleShot(0, [go] { go(QStringLiteral("/reset-password/") + ResetLinkHandoff::kPlaceholder); });
            return new QWidget;
        }
        const ResetLinkHandoff link = ResetLinkHandoff::take().value_or(
            ResetLinkHandoff{token == QLatin1String(ResetLinkHandoff::kPlaceholder) ? QString() : token,
                             request.params.value(QStringLiteral("email"))});
        return new AuthResetPasswordScreen(AuthDeps::fromRoot(), link.token, link.email,
                                           goTo(request, QStringLiteral("/login")),
                                           goTo(request, QStringLiteral("/login")));
    });
    registry.addPage(QStringLiteral("/email/verify"), [](const PageRequest &request) {
        return new AuthVerifyEmailScreen(AuthDeps::fromRoot(), goTo(request, QStringLiteral("/login")),
                                         goTo(request, QStringLiteral("/dashboard")));
    });
    registry.addPage(QStringLiteral("/two-factor-challenge"), [](const PageRequest &request) {
        const TwoFactorHandoff handoff = TwoFactorHandoff::take().value_or(TwoFactorHandoff{});
        return AuthPages::twoFactor(AuthDeps::fromRoot(), handoff.email, goTo(request, QStringLiteral("/dashboard")),
                                    handoff.password, goTo(request, QStringLiteral("/login")));
    });
}

} // namespace pv::auth
