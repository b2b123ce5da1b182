#include "features/auth/auth_verify_controller.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/session/app_session.h"
#include "data/repositories/auth_repository.h"
#include "features/auth/phone_numbers.h"

#include <QPointer>

namespace pv::auth {

AuthVerifyController::AuthVerifyController(AuthDeps deps, QObject *parent)
    : QObject(parent)
    , _deps(std::move(deps))
{
}

AuthVerifyController::~AuthVerifyController() = default;

std::optional<QString> AuthVerifyController::phoneToUse() const
{
    const QString text = phone.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return toE164(QStringLiteral("BE"), text);
}

void AuthVerifyController::setCode(const QString &digits)
{
    _code = digits;
    emit changed();
    if (_code.size() == 6)
        detach(verify(), QStringLiteral("account code check"));
}

QCoro::Task<void> AuthVerifyController::sendSms()
{
    if (_sending)
        co_return;
    const std::optional<QString> number = phoneToUse();
    if (!number) {
        _error = QStringLiteral("Numéro de mobile invalide.");
        emit changed();
        co_return;
    }
    _sending = true;
    _error.clear();
    _info = QStringLiteral("Envoi du code SMS...");
    emit changed();
    QPointer<AuthVerifyController> self(this);
    bool sent = false;
    QString error;
    try {
        if (!_deps.auth)
            throw std::runtime_error("no repository");
        Json body = Json::object();
        body["phone"] = number->toStdString();
        auto sending = _deps.auth->activationSendSms(body);
        const ApiAck ack = co_await std::move(sending);
        sent = ack.success;
        if (!sent)
            error = ack.message.isEmpty() ? QStringLiteral("Erreur lors de l'envoi.") : ack.message;
    } catch (const ApiException &e) {
        error = e.message();
    } catch (...) {
        error = QStringLiteral("Erreur réseau. Le code n'a pas pu être envoyé.");
    }
    if (!self)
        co_return;
    _sending = false;
    if (sent) {
        _info = QStringLiteral("Code envoyé !");
        _smsSent = true;
        emit changed();
        _startCountdown();
        co_return;
    }
    _info.clear();
    _error = error;
    emit changed();
}

void AuthVerifyController::_startCountdown()
{
    _timer.reset();
    _countdown = kResendSeconds;
    emit changed();
    _timer = Clock::instance().createTimer();
    _timer->setSingleShot(false);
    connect(_timer.get(), &Timer::timeout, this, [this] {
        if (_countdown > 1) {
            --_countdown;
        } else {
            _countdown = 0;
            if (_timer)
                _timer->stop();
        }
        emit changed();
    });
    _timer->start(std::chrono::seconds(1));
}

QCoro::Task<void> AuthVerifyController::verify()
{
    if (_code.size() < 6 || _verifying)
        co_return;
    _verifying = true;
    _codeError = false;
    _error.clear();
    _info = QStringLiteral("Vérification...");
    emit changed();
    QPointer<AuthVerifyController> self(this);
    QString failure;
    bool ok = false;
    try {
        if (!_deps.auth)
            throw std::runtime_error("no repository");
        Json body = Json::object();
        const std::optional<QString> number = phoneToUse();
        body["phone"] = number ? Json(number->toStdString()) : Json(nullptr);
        body["code"] = _code.toStdString();
        auto checking = _deps.auth->activationVerify(body);
        const AuthResult result = co_await std::move(checking);
        if (!self)
            co_return;
        const bool hasToken = result.token && !result.token->isEmpty();
        if (result.success || hasToken) {
            if (hasToken && _deps.session) {
                auto adopting = _deps.session->adoptToken(
                    *result.token, result.user ? std::optional<Json>(result.user->toJson()) : std::nullopt);
                co_await std::move(adopting);
            }
            ok = true;
        } else {
            failure = result.message.isEmpty() ? QStringLiteral("Code invalide.") : result.message;
        }
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (...) {
        failure = QStringLiteral("Erreur réseau.");
    }
    if (!self)
        co_return;
    if (!ok) {
        auto failing = _fail(failure);
        co_await std::move(failing);
        co_return;
    }
    _verifying = false;
    _codeSuccess = true;
    _info = QStringLiteral("Compte vérifié !");
    emit changed();
    auto pause = Clock::instance().sleep(std::chrono::seconds(1));
    co_await std::move(pause);
    if (self)
        emit verified();
}

QCoro::Task<void> AuthVerifyController::_fail(QString message)
{
    _verifying = false;
    _codeError = true;
    _info.clear();
    _error = message;
    emit changed();
    QPointer<AuthVerifyController> self(this);
    auto pause = Clock::instance().sleep(std::chrono::milliseconds(1500));
    co_await std::move(pause);
    if (!self)
        co_return;
    _codeError = false;
    _code.clear();
    emit changed();
    emit clearDigits();
}

} // namespace pv::auth
