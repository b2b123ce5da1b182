#pragma once

#include "features/auth/auth_deps.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace pv {
class AuthCheckbox;
class PvAuthButton;
class PvAuthTextField;
} // namespace pv

namespace pv::auth {

class AuthErrorBanner;
class AuthLoginController;

struct AuthLoginCallbacks
{
    std::function<void()> onLoggedIn;
    std::function<void()> onGoToRegister;
    std::function<void()> onGoToForgotPassword;
    std::function<void(const QString &email, const QString &password)> onTwoFactorRequired;
    std::optional<QString> statusMessage;
    std::optional<QString> statusDetail;
};

// Sign-in with e-mail and password; a refusal that asks for a second factor
// leads to the two-factor step.
class AuthLoginScreen : public QWidget
{
    Q_OBJECT
public:
    AuthLoginScreen(AuthDeps deps, AuthLoginCallbacks callbacks, QWidget *parent = nullptr);

    AuthLoginController *controller() const { return _controller; }
    PvAuthTextField *emailField() const { return _email; }
    PvAuthTextField *passwordField() const { return _password; }
    PvAuthButton *submitButton() const { return _submit; }
    AuthErrorBanner *errorBanner() const { return _banner; }

private:
    void _sync();
    void _send();

    AuthDeps _deps;
    AuthLoginCallbacks _callbacks;
    AuthLoginController *_controller;
    PvAuthTextField *_email = nullptr;
    PvAuthTextField *_password = nullptr;
    AuthCheckbox *_remember = nullptr;
    PvAuthButton *_submit = nullptr;
    AuthErrorBanner *_banner = nullptr;
};

} // namespace pv::auth
