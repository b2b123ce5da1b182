#include "features/auth/auth_register_controller.h"

#include "core/api/api_exception.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "data/repositories/auth_repository.h"
#include "data/repositories/reference_repository.h"
#include "features/auth/phone_numbers.h"

#include <QPointer>

namespace pv::auth {

AuthRegisterController::AuthRegisterController(AuthDeps deps, QObject *parent)
    : QObject(parent)
    , _deps(std::move(deps))
    , _countries({belgium()})
    , _selected(belgium())
    , _startedAt(Clock::instance().now().toLocalTime())
{
}

Country AuthRegisterController::belgium()
{
    Country be;
    be.id = kBelgiumId;
    be.name = QStringLiteral("Belgique");
    be.code = QStringLiteral("BE");
    be.isoCode = QStringLiteral("be");
    return be;
}

int AuthRegisterController::languageId(const QString &language)
{
    const QString code = language.trimmed().toLower().left(2);
    if (code == QLatin1String("en"))
        return 1;
    if (code == QLatin1String("de"))
        return 3;
    if (code == QLatin1String("nl"))
        return 4;
    return 2;
}

void AuthRegisterController::select(qint64 countryId)
{
    for (const Country &country : std::as_const(_countries)) {
        if (country.id == countryId) {
            _selected = country;
            emit changed();
            return;
        }
    }
}

void AuthRegisterController::setAccepted(bool accepted)
{
    _form.accepted = accepted;
    if (accepted)
        _termsError = false;
    emit changed();
}

QCoro::Task<void> AuthRegisterController::loadCountries()
{
    QPointer<AuthRegisterController> self(this);
    QList<Country> list;
    bool failed = false;
    try {
        if (!_deps.reference)
            throw std::runtime_error("no reference lists");
        auto loading = _deps.reference->appCountries();
        list = co_await std::move(loading);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        _countries = {belgium()};
        _selected = belgium();
        emit changed();
        co_return;
    }
    if (list.isEmpty())
        co_return;
    _countries = list;
    _selected = list.first();
    for (const Country &country : std::as_const(list)) {
        if (country.id == kBelgiumId || country.code == QLatin1String("BE")) {
            _selected = country;
            break;
        }
    }
    emit changed();
}

bool AuthRegisterController::validate()
{
    _fieldErrors.clear();
    const QString required = QStringLiteral("Requis");
    if (_form.firstName.trimmed().isEmpty())
        _fieldErrors.insert(QStringLiteral("firstname"), required);
    if (_form.lastName.trimmed().isEmpty())
        _fieldErrors.insert(QStringLiteral("lastname"), required);
    if (!_form.email.contains(QLatin1Char('@')))
        _fieldErrors.insert(QStringLiteral("email"), QStringLiteral("Email invalide"));
    if (_form.phone.trimmed().isEmpty())
        _fieldErrors.insert(QStringLiteral("phone"), required);
    if (_form.password.size() < 8)
        _fieldErrors.insert(QStringLiteral("password"), QStringLiteral("Min. 8 caractères"));
    if (_form.password != _form.confirmation)
        _fieldErrors.insert(QStringLiteral("password_confirmation"),
                            QStringLiteral("Les mots de passe ne correspondent pas"));
    _termsError = !_form.accepted;
    _error = !_fieldErrors.isEmpty() || _termsError
                 ? pv::tr(QStringLiteral("Merci de vérifier les champs du formulaire."))
                 : QString();
    emit changed();
    return _fieldErrors.isEmpty() && _form.accepted;
}

Json AuthRegisterController::body() const
{
    const std::string first = _form.firstName.trimmed().toStdString();
    const std::string last = _form.lastName.trimmed().toStdString();
    const QString code = _selected.code.isEmpty() ? QStringLiteral("BE") : _selected.code;
    Json body = Json::object();
    body["firstname"] = first;
    body["lastname"] = last;
    body["first_name"] = first;
    body["last_name"] = last;
    body["country_id"] = _selected.id > 0 ? _selected.id : kBelgiumId;
    body["phone"] = toE164(code, _form.phone).toStdString();
    body["email"] = _form.email.trimmed().toLower().toStdString();
    body["password"] = _form.password.toStdString();
    body["password_confirmation"] = _form.confirmation.toStdString();
    body["accept_cgv"] = 1;
    body["language_id"] = languageId(PvI18n::instance().language());
    body["timezone_id"] = kTimezoneId;
    body["form_started_at"] = _startedAt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
    body["human_check"] = kHumanCheck;
    return body;
}

QCoro::Task<void> AuthRegisterController::submit()
{
    if (_busy || !validate())
        co_return;
    _busy = true;
    emit changed();
    QPointer<AuthRegisterController> self(this);
    const Json request = body();
    const QString email = QString::fromStdString(request["email"].get<std::string>());
    const QString password = _form.password;
    QString failure;
    bool done = false;
    try {
        if (!_deps.auth || !_deps.session)
            throw std::runtime_error("no session");
        auto sending = _deps.auth->registerAccount(request);
        const AuthResult result = co_await std::move(sending);
        if (!self)
            co_return;
        if (result.token && !result.token->isEmpty()) {
            auto adopting = _deps.session->adoptToken(*result.token, result.user ? std::optional<Json>(result.user->toJson())
                                                                                   : std::nullopt);
            co_await std::move(adopting);
            done = true;
        } else if (!result.success) {
            failure = result.message.isEmpty() ? pv::tr(QStringLiteral("Merci de vérifier les champs du formulaire."))
                                               : result.message;
        } else {
            // Created without a token: sign in with what was just chosen. A
            // refusal is left to the route guard, which finds no session.
            if (!_deps.session)
                co_return;
            auto signingIn = _deps.session->login(email, password);
            co_await std::move(signingIn);
            done = true;
        }
    } catch (const ApiException &e) {
        failure = e.message().isEmpty() ? pv::tr(QStringLiteral("Merci de vérifier les champs du formulaire."))
                                        : e.message();
    } catch (...) {
        failure = pv::tr(QStringLiteral("Connexion impossible. Vérifiez votre réseau."));
    }
    if (!self)
        co_return;
    _busy = false;
    if (!done) {
        _error = failure;
        emit changed();
        co_return;
    }
    _error.clear();
    emit changed();
    emit registered();
}

} // namespace pv::auth
