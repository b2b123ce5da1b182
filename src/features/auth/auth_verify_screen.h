#pragma once

#include "features/auth/auth_deps.h"

#include <QWidget>
#include <functional>

namespace pv {
class AuthTextLink;
class PvAuthButton;
class PvAuthTextField;
class PvLabel;
} // namespace pv

namespace pv::auth {

class AuthVerifyController;
class DigitCodeInput;

// Verification of a new account: a new link on the web, or a code by SMS.
class AuthVerifyEmailScreen : public QWidget
{
    Q_OBJECT
public:
    AuthVerifyEmailScreen(AuthDeps deps, std::function<void()> onLoggedOut, std::function<void()> onVerified,
                          QWidget *parent = nullptr);
    AuthVerifyController *controller() const { return _controller; }
    // The resend link's text as shown.
    QString resendText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _sync();

    AuthDeps _deps;
    AuthVerifyController *_controller;
    PvAuthTextField *_phone;
    PvAuthButton *_send;
    QWidget *_codeBlock;
    DigitCodeInput *_digits;
    PvAuthButton *_check;
    PvLabel *_resend;
    PvLabel *_error;
    PvLabel *_info;
};

} // namespace pv::auth
