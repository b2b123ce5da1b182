#pragma once

#include "features/auth/auth_deps.h"

#include <QWidget>
#include <functional>

class QLayout;
class QStackedWidget;

namespace pv {
class AuthTextLink;
class PvAuthButton;
class PvAuthTextField;
class PvLabel;
} // namespace pv

namespace pv::auth {

class AuthErrorBanner;
class AuthTwoFactorController;
class DigitCodeInput;

// The second factor of a password sign-in: six digits, or a recovery code.
class AuthTwoFactorScreen : public QWidget
{
    Q_OBJECT
public:
    AuthTwoFactorScreen(AuthDeps deps, QString email, QString password, std::function<void()> onLoggedIn,
                        std::function<void()> onGoToLogin = {}, QWidget *parent = nullptr);

    AuthTwoFactorController *controller() const { return _controller; }
    DigitCodeInput *digits() const { return _digits; }
    PvAuthTextField *recoveryField() const { return _recoveryField; }
    PvAuthButton *submitButton() const { return _submit; }
    AuthErrorBanner *errorBanner() const { return _banner; }
    // The link that switches between code and recovery code.
    void toggleMode();

private:
    void _sync();

    AuthDeps _deps;
    std::function<void()> _onLoggedIn;
    std::function<void()> _onGoToLogin;
    AuthTwoFactorController *_controller;
    PvLabel *_explanation = nullptr;
    PvLabel *_caption = nullptr;
    QStackedWidget *_inputs = nullptr;
    DigitCodeInput *_digits = nullptr;
    PvAuthTextField *_recoveryField = nullptr;
    AuthErrorBanner *_banner = nullptr;
    PvAuthButton *_submit = nullptr;
    QWidget *_toggle = nullptr;
    QLayout *_toggleRow = nullptr;
    bool _shownRecovery = false;
};

} // namespace pv::auth
