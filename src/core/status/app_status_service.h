#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

class Timer;

// Whether the service runs normally, is under maintenance or is disrupted, and
// whether this version must be replaced; asked of "/app-status" without any
// session. Shows nothing itself: the start-up gate, the maintenance and
// update-required screens and the disruption banner read it. Failures are
// logged and keep the last known state, so an unreachable server never
// blocks the application.
class AppStatusService : public QObject
{
    Q_OBJECT
public:
    static AppStatusService &instance();
    // Tests make their own; the application uses instance().
    explicit AppStatusService(QObject *parent = nullptr);
    ~AppStatusService() override;

    static constexpr std::chrono::milliseconds kFirstCheckLimit{1200};
    static constexpr std::chrono::milliseconds kRequestLimit{4000};
    static constexpr std::chrono::seconds kBlockingInterval{30};
    static constexpr std::chrono::seconds kNormalInterval{300};
    static constexpr std::chrono::seconds kResumeQuietPeriod{20};

    // Once per process: `apiRoot` is the REST client's base URL setting.
    void start(const QString &apiRoot);
    // The REST client's base URL setting, for checks made before start.
    void setApiRoot(const QString &apiRoot) { _apiRoot = apiRoot; }
    // Completes when the first check is done, or at the latest 1.2 s after start.
    QCoro::Task<void> firstCheck();
    // One status check; answers maintenanceBlocking() || updateRequired().
    // A check while one runs answers the current values without a request.
    QCoro::Task<bool> check();
    void dismissDisruption();
    // The application came back to the foreground.
    void onResumed();
    void dispose();

    const QString &status() const { return _status; }
    bool blockLogin() const { return _blockLogin; }
    const std::optional<QString> &title() const { return _title; }
    const std::optional<QString> &message() const { return _message; }
    const std::optional<QDateTime> &endsAt() const { return _endsAt; }
    const std::optional<QString> &urlInfo() const { return _urlInfo; }
    const std::optional<QString> &minVersionIos() const { return _minVersionIos; }
    const std::optional<QString> &minVersionAndroid() const { return _minVersionAndroid; }
    bool forceUpdate() const { return _forceUpdate; }
    const std::optional<QString> &storeUrl() const { return _storeUrl; }
    const QString &installedVersion() const { return _installedVersion; }
    bool checking() const { return _checking; }
    const std::optional<QString> &dismissedSignature() const { return _dismissedSignature; }
    const std::optional<QDateTime> &lastCheckedAt() const { return _lastCheckedAt; }
    bool started() const { return _started; }

    bool maintenanceBlocking() const;
    bool updateRequired() const { return _forceUpdate; }
    bool disruption() const;
    bool disruptionVisible() const;
    QString disruptionSignature() const;

signals:
    void changed();
    void firstCheckDone();

private:
    QCoro::Task<void> _boot();
    void _apply(const Json &answer);
    void _reset();
    void _schedule();
    void _finishFirstCheck();

    QString _apiRoot;
    QNetworkAccessManager _network;
    QString _status = QStringLiteral("ok");
    bool _blockLogin = false;
    std::optional<QString> _title;
    std::optional<QString> _message;
    std::optional<QDateTime> _endsAt;
    std::optional<QString> _urlInfo;
    std::optional<QString> _minVersionIos;
    std::optional<QString> _minVersionAndroid;
    bool _forceUpdate = false;
    std::optional<QString> _storeUrl;
    QString _installedVersion;
    bool _checking = false;
    std::optional<QString> _dismissedSignature;
    std::optional<QDateTime> _lastCheckedAt;
    bool _started = false;
    bool _firstCheckDone = false;
    qint64 _startedMs = 0;
    std::unique_ptr<Timer> _timer;
    std::unique_ptr<Timer> _firstCheckTimer;
    QMetaObject::Connection _presence;
};

} // namespace pv
