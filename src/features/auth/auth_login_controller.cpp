#include "features/auth/auth_login_controller.h"

#include "core/i18n/pv_i18n.h"
#include "core/login/login_trace.h"
#include "core/session/app_session.h"
#include "data/repositories/auth_repository.h"
#include "features/auth/auth_failure.h"

#include <QPointer>
#include <QSettings>

namespace pv::auth {

AuthLoginController::AuthLoginController(AuthDeps deps, QObject *parent)
    : QObject(parent)
    , _deps(std::move(deps))
{
}

void AuthLoginController::setRemember(bool remember)
{
    if (_remember == remember)
        return;
    _remember = remember;
    emit changed();
}

void AuthLoginController::setError(const QString &error)
{
    _error = error;
    emit changed();
}

void AuthLoginController::restoreRememberedEmail()
{
    QSettings fallback;
    QSettings &prefs = _deps.prefs ? *_deps.prefs : fallback;
    const QString stored = prefs.value(QLatin1String(kRememberedEmailKey)).toString();
    if (stored.isEmpty() || !_email.isEmpty())
        return;
    _email = stored;
    _remember = true;
    emit changed();
}

void AuthLoginController::_rememberEmail(const QString &email)
{
    QSettings fallback;
    QSettings &prefs = _deps.prefs ? *_deps.prefs : fallback;
    if (_remember)
        prefs.setValue(QLatin1String(kRememberedEmailKey), email);
    else
        prefs.remove(QLatin1String(kRememberedEmailKey));
}

QCoro::Task<void> AuthLoginController::submit()
{
    if (_busy)
        co_return;
    const QString email = _email.trimmed();
    const QString password = _password;
    if (email.isEmpty() || password.isEmpty()) {
        _error = pv::tr(QStringLiteral("Identifiants incorrects."));
        emit changed();
        co_return;
    }
    _busy = true;
    _error.clear();
    emit changed();

    QPointer<AuthLoginController> self(this);
    LoginTrace::start(QStringLiteral("password"));
    bool success = false;
    QString failure;
    try {
        if (!_deps.auth || !_deps.session)
            throw std::runtime_error("no session");
        auto attempt = _deps.auth->login(email, password);
        const AuthResult result = co_await std::move(attempt);
        LoginTrace::mark(QStringLiteral("POST /login"));
        if (result.token && !result.token->isEmpty()) {
            QPointer<AppSession> session = self ? _deps.session : QPointer<AppSession>();
            if (!session)
                throw std::runtime_error("no session");
            auto adopting = session->adoptToken(*result.token, result.user ? std::optional<Json>(result.user->toJson())
                                                                           : std::nullopt);
            co_await std::move(adopting);
            success = true;
        } else {
            failure = result.message;
        }
    } catch (...) {
        failure = authFailureText(std::current_exception(),
                                  pv::tr(QStringLiteral("Connexion impossible. Vérifiez votre réseau.")));
    }
    if (!success)
        LoginTrace::cancel(failure.isEmpty() ? QStringLiteral("refus") : failure);
    if (!self)
        co_return;
    _rememberEmail(email);
    _busy = false;
    if (success) {
        emit changed();
        emit loggedIn();
        co_return;
    }
    if (asksForSecondFactor(failure)) {
        emit changed();
        emit twoFactorRequired(email, password);
        co_return;
    }
    _error = failure.isEmpty() ? pv::tr(QStringLiteral("Identifiants incorrects.")) : failure;
    emit changed();
}

} // namespace pv::auth
