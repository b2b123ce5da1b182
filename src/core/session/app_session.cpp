#include "core/session/app_session.h"
#include "core/process/process_state.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/login/login_trace.h"
#include "core/session/offline_session.h"
#include "core/store/secure_store.h"
#include "core/store/table_key.h"
#include "core/json/json_helpers.h"

#include <QtDebug>
#include <chrono>

namespace pv {

namespace {

constexpr std::chrono::milliseconds kMeTimeout{10000};
constexpr std::chrono::milliseconds kConfirmDelay{1500};
constexpr const char *kProvidedProperty = "pv_app_session";

bool isOfflineAnswer(const Json &answer)
{
    return field(answer, "_offline").is_boolean() && field(answer, "_offline").get<bool>();
}

QString tokenKey() { return QString::fromLatin1(AppSession::kTokenKey); }

} // namespace

QPointer<AppSession> AppSession::_root;
AppSession::LocalAuthentication AppSession::localAuthentication;
static const ProcessReset sessionReset("AppSession::localAuthentication/root", [] {
    AppSession::localAuthentication = nullptr;
    AppSession::provideAtRoot(nullptr);
});

AppSession::AppSession(ApiClient &api, QObject *parent)
    : QObject(parent)
    , _api(api)
{
    // Per-user table preferences find their user through the session in reach.
    setSessionUserLookup([](const QObject *context) -> std::optional<Json> {
        if (AppSession *session = AppSession::of(context))
            return session->user();
        return std::nullopt;
    });
}

AppSession::~AppSession() = default;

// ---- Providing ---------------------------------------------------------------

void AppSession::provideAtRoot(AppSession *session) { _root = session; }

void AppSession::provideTo(QObject *scope)
{
    if (scope)
        scope->setProperty(kProvidedProperty, QVariant::fromValue(QPointer<QObject>(this)));
}

AppSession *AppSession::of(const QObject *context)
{
    for (const QObject *at = context; at; at = at->parent()) {
        const QVariant provided = at->property(kProvidedProperty);
        if (provided.isValid()) {
            if (auto *session = qobject_cast<AppSession *>(provided.value<QPointer<QObject>>().data()))
                return session;
        }
    }
    return _root.data();
}

// ---- Derived values --------------------------------------------------------------

QString AppSession::displayNameOf(const Json &user)
{
    const QString name =
        (asText(field(user, "first_name")) + QLatin1Char(' ') + asText(field(user, "last_name"))).trimmed();
    if (!name.isEmpty())
        return name;
    return asText(field(user, "email"), QStringLiteral("Utilisateur"));
}

Json AppSession::userOfAnswer(const Json &answer)
{
    if (field(answer, "user").is_object())
        return field(answer, "user");
    if (field(answer, "data").is_object())
        return field(answer, "data");
    if (answer.is_object())
        return answer;
    return Json::object();
}

QString AppSession::lockedDisplayName() const
{
    const Json stored = _lockedSession ? asMap(field(*_lockedSession, "user")) : Json::object();
    return displayNameOf(stored);
}

std::optional<qint64> AppSession::lockedUserId() const
{
    if (!_lockedSession)
        return std::nullopt;
    const Json &id = field(*_lockedSession, "user_id");
    if (id.is_number_integer())
        return id.get<qint64>();
    bool ok = false;
    const qint64 value = asText(id).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// ---- Sign-in ---------------------------------------------------------------------

QCoro::Task<bool> AppSession::login(QString email, QString password)
{
    _error.reset();
    Json body = Json::object();
    body["email"] = email.toStdString();
    body["password"] = password.toStdString();
    Json answer;
    try {
        auto pending = _api.post(QStringLiteral("/login"), std::move(body));
        answer = co_await std::move(pending);
    } catch (const ApiException &e) {
        _error = e.message();
        _notify();
        co_return false;
    } catch (...) {
        _error = pv::tr(QStringLiteral("Connexion impossible. Vérifiez votre réseau."));
        _notify();
        co_return false;
    }
    const QString token = asText(field(answer, "token"));
    if (token.isEmpty()) {
        _error = asText(field(answer, "message"), pv::tr(QStringLiteral("Connexion refusée.")));
        _notify();
        co_return false;
    }
    _api.setToken(token);
    _user = field(answer, "user").is_object() ? field(answer, "user") : Json::object();
    _state = SessionState::signedIn;
    _offlineUnlocked = false;
    _notify();
    auto persisting = _persist();
    co_await std::move(persisting);
    co_return true;
}

QCoro::Task<void> AppSession::adoptToken(QString token, std::optional<Json> user)
{
    const bool userGiven = user.has_value();
    _api.setToken(token);
    _user = userGiven && user->is_object() ? *user : Json::object();
    _state = SessionState::signedIn;
    _offlineUnlocked = false;
    LoginTrace::mark(QStringLiteral("session ouverte"));
    _notify();
    auto writing = SecureStore::write(tokenKey(), token);
    if (!userGiven) {
        try {
            auto pending = _api.get(QStringLiteral("/me"));
            const Json answer = co_await std::move(pending);
            // A newer sign-in or sign-out meanwhile owns the user map now.
            if (_api.token() == token && _state == SessionState::signedIn) {
                _user = userOfAnswer(answer);
                _notify();
            }
        } catch (...) {
            // The session is open with the token; the user map comes with the next "/me".
        }
    }
    OfflineSession::save(_user);
    co_await std::move(writing);
}

QCoro::Task<void> AppSession::_persist()
{
    const QString token = _api.token().value_or(QString());
    auto writing = SecureStore::write(tokenKey(), token);
    OfflineSession::save(_user);
    co_await std::move(writing);
}

// ---- Restore ---------------------------------------------------------------------

QCoro::Task<void> AppSession::restore()
{
    auto reading = SecureStore::read(tokenKey());
    const std::optional<QString> token = co_await std::move(reading);
    if (!token || token->isEmpty()) {
        _state = SessionState::signedOut;
        _notify();
        co_return;
    }
    _api.setToken(*token);

    int status = -1;
    bool networkFailure = false;
    try {
        auto pending = _api.get(QStringLiteral("/me"), ApiGetOptions().withTimeout(kMeTimeout));
        const Json answer = co_await std::move(pending);
        if (isOfflineAnswer(answer)) {
            _restoreOffline();
            co_return;
        }
        _user = userOfAnswer(answer);
        _state = SessionState::signedIn;
        _offlineUnlocked = false;
        OfflineSession::save(_user);
        _notify();
        co_return;
    } catch (const ApiException &e) {
        status = e.statusCode();
        const QString code = e.code().value_or(QString());
        networkFailure = code == QLatin1String("OFFLINE") || code == QLatin1String("NETWORK");
    } catch (...) {
        networkFailure = true;
    }

    if (status == 401) {
        auto confirming = _confirmUnauthorized();
        const bool confirmed = co_await std::move(confirming);
        if (!confirmed) {
            _state = SessionState::signedIn;
            _offlineUnlocked = false;
            _notify();
            co_return;
        }
        auto signingOut = _signOutLocally();
        co_await std::move(signingOut);
        co_return;
    }
    if (networkFailure) {
        _restoreOffline();
        co_return;
    }
    // A server error says nothing about the token: keep it and the user.
    _state = SessionState::signedIn;
    _notify();
}

QCoro::Task<bool> AppSession::_confirmUnauthorized()
{
    auto waiting = Clock::instance().sleep(kConfirmDelay);
    co_await std::move(waiting);
    try {
        auto pending = _api.get(QStringLiteral("/me"), ApiGetOptions().withTimeout(kMeTimeout));
        const Json answer = co_await std::move(pending);
        if (isOfflineAnswer(answer))
            co_return false;
        _user = userOfAnswer(answer);
        OfflineSession::save(_user);
        co_return false;
    } catch (const ApiException &e) {
        co_return e.statusCode() == 401;
    } catch (...) {
        co_return false;
    }
}

void AppSession::_restoreOffline()
{
    if (_state == SessionState::signedIn) {
        _offlineUnlocked = true;
    } else {
        const std::optional<Json> stored = OfflineSession::load();
        if (stored && field(*stored, "user").is_object()) {
            _lockedSession = stored;
            _state = SessionState::locked;
        } else {
            _state = SessionState::signedIn;
        }
    }
    _notify();
}

QCoro::Task<void> AppSession::refreshAfterReconnect()
{
    if (_state != SessionState::signedIn || !_offlineUnlocked)
        co_return;
    bool unauthorized = false;
    try {
        auto pending = _api.get(QStringLiteral("/me"));
        const Json answer = co_await std::move(pending);
        if (isOfflineAnswer(answer))
            co_return;
        _user = userOfAnswer(answer);
        _offlineUnlocked = false;
        OfflineSession::save(_user);
        _notify();
    } catch (const ApiException &e) {
        unauthorized = e.statusCode() == 401;
        if (!unauthorized)
            co_return;
    } catch (...) {
        co_return;
    }
    if (unauthorized) {
        auto expiring = expire();
        co_await std::move(expiring);
        co_return;
    }
    if (afterReconnect) {
        try {
            auto running = afterReconnect();
            co_await std::move(running);
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("session after reconnect: ") + QString::fromUtf8(e.what());
        } catch (...) {
            qDebug().noquote() << QStringLiteral("session after reconnect failed");
        }
    }
}

// ---- Expiry and sign-out -------------------------------------------------------------

QCoro::Task<void> AppSession::expire()
{
    if (!_expiring.isPending())
        _expiring = SharedTask<void>(_expire());
    const SharedTask<void> running = _expiring;
    auto waiting = running.wait();
    co_await std::move(waiting);
}

QCoro::Task<void> AppSession::_expire()
{
    const std::optional<QString> sent = _api.token();
    if (sent && !sent->isEmpty() && _state == SessionState::signedIn) {
        try {
            auto pending = _api.get(QStringLiteral("/me"), ApiGetOptions().withTimeout(kMeTimeout));
            co_await std::move(pending);
            co_return;
        } catch (const ApiException &e) {
            if (e.statusCode() != 401)
                co_return;
        } catch (...) {
            co_return;
        }
        // Refused, but only for the token that was sent: a sign-in that
        // completed meanwhile is not undone.
        if (_api.token() != sent)
            co_return;
    }
    auto signingOut = _signOutLocally();
    co_await std::move(signingOut);
}

QCoro::Task<void> AppSession::_signOutLocally()
{
    // The removal updates the store's copy for the run at once; the state
    // changes before the keychain answers.
    auto removing = SecureStore::remove(tokenKey());
    _api.setToken(std::nullopt);
    _user = Json::object();
    _state = SessionState::signedOut;
    _notify();
    co_await std::move(removing);
}

QCoro::Task<void> AppSession::logout()
{
    if (_api.token() && !_api.token()->isEmpty()) {
        try {
            auto pending = _api.post(QStringLiteral("/logout"));
            co_await std::move(pending);
        } catch (...) {
            // Signing out on the device never depends on the server.
        }
    }
    auto removing = SecureStore::remove(tokenKey());
    _api.setToken(std::nullopt);
    _user = Json::object();
    _offlineUnlocked = false;
    OfflineSession::clear();
    _state = SessionState::signedOut;
    _notify();
    co_await std::move(removing);
}

// ---- Offline unlock -------------------------------------------------------------------

void AppSession::_unlockFromStored()
{
    _user = asMap(field(*_lockedSession, "user"));
    _offlineUnlocked = true;
    _state = SessionState::signedIn;
    _notify();
}

QCoro::Task<std::optional<QString>> AppSession::unlockOffline()
{
    if (!_lockedSession || _state != SessionState::locked)
        co_return QStringLiteral("Aucune session mémorisée.");
    std::optional<QString> refusal;
    if (!localAuthentication) {
        refusal = pv::tr(QStringLiteral("Authentification impossible."));
    } else {
        try {
            auto asking = localAuthentication();
            refusal = co_await std::move(asking);
        } catch (...) {
            refusal = pv::tr(QStringLiteral("Authentification impossible."));
        }
    }
    if (refusal)
        co_return refusal;
    // The state may have moved while the user answered the prompt.
    if (!_lockedSession || _state != SessionState::locked)
        co_return QStringLiteral("Aucune session mémorisée.");
    _unlockFromStored();
    co_return std::nullopt;
}

QCoro::Task<void> AppSession::unlockOfflineTrusted()
{
    if (_lockedSession && _state == SessionState::locked)
        _unlockFromStored();
    co_return;
}

QCoro::Task<void> AppSession::forgetLocked()
{
    _lockedSession.reset();
    OfflineSession::clear();
    auto signingOut = _signOutLocally();
    co_await std::move(signingOut);
}

} // namespace pv
