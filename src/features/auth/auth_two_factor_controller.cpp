#include "features/auth/auth_two_factor_controller.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "data/repositories/auth_repository.h"
#include "core/api/api_exception.h"

#include <QPointer>

namespace pv::auth {

AuthTwoFactorController::AuthTwoFactorController(AuthDeps deps, QString email, QString password, QObject *parent)
    : QObject(parent)
    , _deps(std::move(deps))
    , _email(std::move(email))
    , _password(std::move(password))
{
}

bool AuthTwoFactorController::canSubmit() const
{
    return _recovery ? !_recoveryText.isEmpty() : _code.size() == kCodeLength;
}

void AuthTwoFactorController::setCode(const QString &digits)
{
    _code = digits;
    emit changed();
    if (!_recovery && _code.size() == kCodeLength)
        detach(submit(), QStringLiteral("two-factor sign-in"));
}

void AuthTwoFactorController::setRecoveryText(const QString &text)
{
    _recoveryText = text;
    emit changed();
}

void AuthTwoFactorController::setRecoveryMode(bool recovery)
{
    if (_recovery == recovery)
        return;
    _recovery = recovery;
    _error.clear();
    _code.clear();
    emit changed();
}

QCoro::Task<void> AuthTwoFactorController::submit()
{
    if (_busy)
        co_return;
    const bool recovery = _recovery;
    const QString value = recovery ? _recoveryText.trimmed() : _code;
    if (value.isEmpty() || (!recovery && value.size() < kCodeLength))
        co_return;
    _busy = true;
    _error.clear();
    emit changed();

    QPointer<AuthTwoFactorController> self(this);
    enum class Outcome { signedIn, refused, failed } outcome = Outcome::failed;
    QString message;
    try {
        if (!_deps.auth || !_deps.session)
            throw std::runtime_error("no session");
        auto attempt = _deps.auth->loginWithCode(_email, _password, value, recovery);
        const AuthResult result = co_await std::move(attempt);
        if (!self)
            co_return;
        if (result.token && !result.token->isEmpty()) {
            if (!_deps.session)
                throw std::runtime_error("no session");
            auto adopting = _deps.session->adoptToken(
                *result.token, result.user ? std::optional<Json>(result.user->toJson()) : std::nullopt);
            co_await std::move(adopting);
            outcome = Outcome::signedIn;
        } else {
            outcome = Outcome::refused;
            message = result.message.isEmpty() ? pv::tr(QStringLiteral("Code invalide.")) : result.message;
        }
    } catch (const ApiException &e) {
        outcome = Outcome::refused;
        message = e.message().isEmpty() ? pv::tr(QStringLiteral("Code invalide.")) : e.message();
    } catch (...) {
        outcome = Outcome::failed;
        message = pv::tr(QStringLiteral("Erreur réseau."));
    }
    if (!self)
        co_return;
    _busy = false;
    if (outcome == Outcome::signedIn) {
        emit changed();
        emit loggedIn();
        co_return;
    }
    _error = message;
    if (outcome == Outcome::refused && !recovery)
        _code.clear();
    emit changed();
    if (outcome == Outcome::refused && !recovery)
        emit clearDigits();
}

} // namespace pv::auth
