#pragma once

#include "features/auth/auth_deps.h"

#include <QWidget>
#include <functional>

namespace pv {
class PvAuthButton;
}

namespace pv::auth {

class SocialSignIn;

// "OU" and the Apple and Google buttons under the sign-in form.
class SocialLoginBlock : public QWidget
{
    Q_OBJECT
public:
    SocialLoginBlock(AuthDeps deps, std::function<void()> onLoggedIn, std::function<void(const QString &)> onError,
                     QWidget *parent = nullptr);
    SocialSignIn *controller() const { return _controller; }
    PvAuthButton *appleButton() const { return _apple; }

private:
    void _sync();

    SocialSignIn *_controller;
    PvAuthButton *_apple;
    PvAuthButton *_google;
};

// A thin rule with "OU" in its middle.
class AuthOrDivider : public QWidget
{
    Q_OBJECT
public:
    explicit AuthOrDivider(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {200, 30}; }

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace pv::auth
