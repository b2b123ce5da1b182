#include "features/auth/auth_password_reset.h"

#include "core/api/api_exception.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/auth_repository.h"

#include <QPointer>

namespace pv::auth {

AuthForgotPasswordController::AuthForgotPasswordController(AuthDeps deps, QObject *parent)
    : QObject(parent)
    , _deps(std::move(deps))
{
}

QCoro::Task<void> AuthForgotPasswordController::submit()
{
    if (_busy)
        co_return;
    const QString address = email.trimmed();
    if (!address.contains(QLatin1Char('@'))) {
        _error = QStringLiteral("Email invalide");
        emit changed();
        co_return;
    }
    _busy = true;
    _error.clear();
    _success.clear();
    emit changed();
    QPointer<AuthForgotPasswordController> self(this);
    QString error;
    QString success;
    try {
        if (!_deps.auth)
            throw std::runtime_error("no repository");
        auto sending = _deps.auth->forgotPassword(address);
        const ApiAck ack = co_await std::move(sending);
        if (ack.success)
            success = ack.message.isEmpty()
                          ? QStringLiteral("Nous vous avons envoyé par email le lien de réinitialisation du mot de passe !")
                          : ack.message;
        else
            error = ack.message.isEmpty() ? QStringLiteral("Merci de vérifier les champs du formulaire.") : ack.message;
    } catch (const ApiException &e) {
        error = e.message();
    } catch (...) {
        error = QStringLiteral("Erreur réseau.");
    }
    if (!self)
        co_return;
    _busy = false;
    _error = error;
    _success = success;
    emit changed();
}

AuthResetPasswordController::AuthResetPasswordController(AuthDeps deps, QString token, QString address,
                                                         QObject *parent)
    : QObject(parent)
    , email(std::move(address))
    , _deps(std::move(deps))
    , _token(std::move(token))
{
}

Json AuthResetPasswordController::body() const
{
    Json body = Json::object();
    body["token"] = _token.toStdString();
    body["email"] = email.trimmed().toStdString();
    body["password"] = password.toStdString();
    body["password_confirmation"] = confirmation.toStdString();
    return body;
}

QCoro::Task<void> AuthResetPasswordController::submit()
{
    if (_busy)
        co_return;
    _error.clear();
    _passwordError = password.size() < 8 ? QStringLiteral("Min. 8 caractères") : QString();
    _confirmationError =
        password != confirmation ? QStringLiteral("Les mots de passe ne correspondent pas") : QString();
    // An address without "@" is said so, rather than a button that silently does nothing.
    _emailError = email.contains(QLatin1Char('@')) ? QString() : QStringLiteral("Email invalide");
    if (!_passwordError.isEmpty() || !_confirmationError.isEmpty() || !_emailError.isEmpty()) {
        emit changed();
        co_return;
    }
    _busy = true;
    emit changed();
    QPointer<AuthResetPasswordController> self(this);
    QString error;
    bool loud = false;
    try {
        if (!_deps.auth)
            throw std::runtime_error("no repository");
        auto sending = _deps.auth->resetPassword(body());
        const ApiAck ack = co_await std::move(sending);
        if (!ack.success)
            error = ack.message.isEmpty() ? QStringLiteral("Merci de vérifier les champs du formulaire.") : ack.message;
    } catch (const ApiException &e) {
        error = e.message().isEmpty() ? QStringLiteral("Merci de vérifier les champs du formulaire.") : e.message();
        loud = true;
    } catch (...) {
        error = QStringLiteral("Erreur réseau.");
    }
    if (!self)
        co_return;
    _busy = false;
    _error = error;
    emit changed();
    if (error.isEmpty())
        emit passwordReset();
    else if (loud)
        emit failedLoudly(error);
}

} // namespace pv::auth
