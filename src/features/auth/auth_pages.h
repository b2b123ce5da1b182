#pragma once

#include "features/auth/auth_deps.h"
#include "features/auth/auth_login_screen.h"

#include <QString>
#include <functional>

class QWidget;

namespace pv {
class PageRegistry;
}

namespace pv::auth {

// The builders of the authentication screens; each only constructs its
// screen with what it is given.
struct AuthPages
{
    static QWidget *login(AuthDeps deps, AuthLoginCallbacks callbacks);
    static QWidget *registerAccount(AuthDeps deps, std::function<void()> onRegistered = {},
                                    std::function<void()> onGoToLogin = {});
    static QWidget *twoFactor(AuthDeps deps, const QString &email, std::function<void()> onLoggedIn,
                              const QString &password, std::function<void()> onGoToLogin = {});
};

// The public routes of the authentication screens.
void registerAuthPages(PageRegistry &registry);

} // namespace pv::auth
