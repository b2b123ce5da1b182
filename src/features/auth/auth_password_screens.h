#pragma once

#include "features/auth/auth_deps.h"

#include <QWidget>
#include <functional>

namespace pv {
class PvAuthButton;
class PvAuthTextField;
} // namespace pv

namespace pv::auth {

class AuthErrorBanner;
class AuthFlash;
class AuthForgotPasswordController;
class AuthResetPasswordController;

// Asks for the address to which the reset link goes.
class AuthForgotPasswordScreen : public QWidget
{
    Q_OBJECT
public:
    AuthForgotPasswordScreen(AuthDeps deps, std::function<void()> onGoToLogin, std::function<void()> onGoToRegister,
                             QWidget *parent = nullptr);
    AuthForgotPasswordController *controller() const { return _controller; }
    PvAuthTextField *emailField() const { return _email; }

private:
    void _sync();

    AuthForgotPasswordController *_controller;
    QWidget *_flashSlot;
    AuthFlash *_flash = nullptr;
    QString _shownSuccess;
    PvAuthTextField *_email;
    PvAuthButton *_submit;
};

// Sets the new password from a reset link.
class AuthResetPasswordScreen : public QWidget
{
    Q_OBJECT
public:
    AuthResetPasswordScreen(AuthDeps deps, QString token, QString email, std::function<void()> onGoToLogin,
                            std::function<void()> onPasswordReset, QWidget *parent = nullptr);
    AuthResetPasswordController *controller() const { return _controller; }

private:
    void _sync();

    AuthResetPasswordController *_controller;
    AuthErrorBanner *_banner;
    PvAuthTextField *_email;
    PvAuthTextField *_password;
    PvAuthTextField *_confirmation;
    PvAuthButton *_submit;
};

} // namespace pv::auth
