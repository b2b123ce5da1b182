#pragma once

#include "core/json.h"

#include <QObject>
#include <QString>
#include <functional>
#include <list>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

namespace pv {

class ApiClient;

// The library's side of notification delivery: the device token and its
// registration with the server, the notification permission, local
// notifications shown by the host, and the payload of a tapped notification.
// One per process: every member is class-level; instance() carries the
// change signal.
class PushService : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kChannel = "pelvaro/push";
    static constexpr int kMaxLocalClicks = 50;

    static PushService &instance();

    static QCoro::Task<void> warmUp();
    // Registers the device with the server through `client` (the server's "register" call).
    static QCoro::Task<void> registerPush(ApiClient &client);
    static QCoro::Task<void> requestPermission();
    static QCoro::Task<std::optional<QString>> status();
    static QCoro::Task<void> openSystemSettings();
    static QCoro::Task<bool> showLocal(std::optional<QString> body, Json data, QString id, QString title);
    static QCoro::Task<bool> notifyLocal(std::optional<QString> body, QString id, QString title,
                                         std::function<void()> onClick = {});
    static QCoro::Task<void> consumeTap();

    static const std::optional<QString> &deviceToken() { return instance()._deviceToken; }
    static const std::optional<QString> &environment() { return instance()._environment; }
    static const std::optional<QString> &registeredToken() { return instance()._registeredToken; }
    static const std::optional<QString> &lastError() { return instance()._lastError; }
    static int changes() { return instance()._changes; }
    static int localClickCount() { return int(instance()._localClicks.size()); }

    // Receives the payload of a tapped notification; installed by the start-up.
    static std::function<void(const Json &payload)> tapHandler;

    // Back to the state of a new process (tests).
    static void reset();

signals:
    void changed(int changes);

private:
    PushService() = default;
    static void _listen();
    static void _bump();
    static QCoro::Task<void> _send(Json report);
    static void _tap(const Json &payload);
    static QCoro::Task<Json> _onHostCall(QString method, Json arguments);

    std::optional<QString> _deviceToken;
    std::optional<QString> _environment;
    std::optional<QString> _registeredToken;
    std::optional<QString> _lastError;
    int _changes = 0;
    std::list<std::pair<QString, std::function<void()>>> _localClicks;
    bool _listening = false;
    bool _resumeHookInstalled = false;
    QMetaObject::Connection _resumeHook;
};

} // namespace pv
