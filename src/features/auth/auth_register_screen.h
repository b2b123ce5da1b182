#pragma once

#include <qcoro/qcorotask.h>

#include "features/auth/auth_deps.h"

#include <QMap>
#include <QWidget>
#include <functional>

namespace pv {
class AuthCheckbox;
class PvAuthButton;
class PvAuthTextField;
class PvSelect;
} // namespace pv

namespace pv::terms {
class CgvLabel;
}

namespace pv::auth {

class AuthErrorBanner;
class AuthRegisterController;

// The one-page sign-up form.
class AuthRegisterScreen : public QWidget
{
    Q_OBJECT
public:
    AuthRegisterScreen(AuthDeps deps, std::function<void()> onRegistered, std::function<void()> onGoToLogin,
                       QWidget *parent = nullptr);

    AuthRegisterController *controller() const { return _controller; }
    PvAuthTextField *field(const QString &key) const { return _fields.value(key); }
    PvAuthButton *submitButton() const { return _submit; }
    AuthErrorBanner *errorBanner() const { return _banner; }
    terms::CgvLabel *termsLabel() const { return _termsLabel; }
    // The terms-of-sale dialog; accepting there ticks the terms box.
    QCoro::Task<void> openTermsOfSale();

private:
    void _sync();
    void _send();

    AuthDeps _deps;
    std::function<void()> _onRegistered;
    std::function<void()> _onGoToLogin;
    AuthRegisterController *_controller;
    QMap<QString, PvAuthTextField *> _fields;
    PvSelect *_country = nullptr;
    AuthCheckbox *_terms = nullptr;
    terms::CgvLabel *_termsLabel = nullptr;
    PvAuthButton *_submit = nullptr;
    AuthErrorBanner *_banner = nullptr;
};

} // namespace pv::auth
