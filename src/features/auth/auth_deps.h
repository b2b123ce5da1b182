#pragma once

#include <QPointer>

class QSettings;

namespace pv {
class AppSession;
class AuthRepository;
class ReferenceRepository;
} // namespace pv

namespace pv::auth {

// What the authentication screens call: the account resource, the session
// they sign into and the preferences that keep the remembered e-mail.
struct AuthDeps
{
    AuthRepository *auth = nullptr;
    QPointer<AppSession> session;
    // The countries of the sign-up form.
    ReferenceRepository *reference = nullptr;
    // The application's QSettings when none.
    QSettings *prefs = nullptr;

    // The registry and session provided at the root of the window.
    static AuthDeps fromRoot();
};

} // namespace pv::auth
