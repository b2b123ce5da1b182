#pragma once

#ifndef Q_MOC_RUN // moc cannot parse <coroutine>
#include "core/async/shared_task.h"
#endif
#include "core/json.h"
#include "core/session/session_state.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

class ApiClient;

// Who is signed in: the state, the bearer token (in the REST client and in
// SecureStore only), the user's map as "/me" gives it, the last login error
// and the stored offline session. No operation throws; every state change
// emits changed().
//
// A 401 never ends the session by itself: whoever meets one calls expire(),
// which asks "/me" again (one check shared by all callers) and signs out only
// when that check is refused for the token that was sent.
class AppSession : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kTokenKey = "pelvaro_token";

    explicit AppSession(ApiClient &api, QObject *parent = nullptr);
    ~AppSession() override;

    ApiClient &api() const { return _api; }
    SessionState state() const { return _state; }
    const Json &user() const { return _user; }
    const std::optional<QString> &error() const { return _error; }
    bool offlineUnlocked() const { return _offlineUnlocked; }
    const std::optional<Json> &lockedSession() const { return _lockedSession; }

    // Run after the session was confirmed again when the network came back;
    // installed by the offline mode when it starts.
    std::function<QCoro::Task<void>()> afterReconnect;

    // The device's local authentication for the offline unlock: none when
    // accepted, else the reason. Installed by the offline mode; while none is
    // installed the unlock is refused (never a check that says yes).
    using LocalAuthentication = std::function<QCoro::Task<std::optional<QString>>()>;
    static LocalAuthentication localAuthentication;

    QCoro::Task<bool> login(QString email, QString password);
    QCoro::Task<void> adoptToken(QString token, std::optional<Json> user = std::nullopt);
    QCoro::Task<void> restore();
    QCoro::Task<void> refreshAfterReconnect();
    QCoro::Task<void> expire();
    QCoro::Task<void> logout();
    // None when unlocked, else the reason.
    QCoro::Task<std::optional<QString>> unlockOffline();
    QCoro::Task<void> unlockOfflineTrusted();
    QCoro::Task<void> forgetLocked();

    QString displayName() const { return displayNameOf(_user); }
    QString lockedDisplayName() const;
    std::optional<qint64> lockedUserId() const;

    // "first_name last_name", else the e-mail, else "Utilisateur".
    static QString displayNameOf(const Json &user);
    // The user map of a "/me" or login answer: "user", else "data", else the
    // answer itself; a value that is not a map gives an empty map.
    static Json userOfAnswer(const Json &answer);

    // ---- Finding the session from a place in the window ----------------------
    // Makes `session` the one provided at the root (the start-up does it).
    static void provideAtRoot(AppSession *session);
    // Provides this session to `scope` and everything below it.
    void provideTo(QObject *scope);
    // The session provided nearest above `context` (the context itself
    // included), else the root's; nullptr when none.
    static AppSession *of(const QObject *context);

signals:
    void changed();

private:
    QCoro::Task<void> _expire();
    QCoro::Task<bool> _confirmUnauthorized();
    QCoro::Task<void> _persist();
    void _restoreOffline();
    void _unlockFromStored();
    QCoro::Task<void> _signOutLocally();
    void _notify() { emit changed(); }

    ApiClient &_api;
    SessionState _state = SessionState::booting;
    Json _user = Json::object();
    std::optional<QString> _error;
    bool _offlineUnlocked = false;
    std::optional<Json> _lockedSession;
    SharedTask<void> _expiring;

    static QPointer<AppSession> _root;
};

} // namespace pv
