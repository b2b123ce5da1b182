#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QSettings;

namespace pv {

class AppSession;
class Timer;
struct AppNotification;

// Shows a desktop notification for what is new in the account while the
// application runs and push delivery is not active: polls the notification
// centre and the login alerts and remembers across runs what it has seen.
class NotificationsService : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kEnabledKey = "zeltra_notifications_enabled";
    static constexpr const char *kLastIdKey = "zeltra_notifications_last_id";
    static constexpr const char *kLastLoginAlertKey = "zeltra_notifications_last_login_alert";
    static constexpr std::chrono::seconds kPollInterval{60};
    static constexpr std::chrono::seconds kLoginAlertGrace{180};
    static constexpr std::chrono::seconds kBackgroundDefault{900};
    static constexpr int kMaxAnnounced = 3;
    static constexpr int kMaxLoginAlerts = 2;

    explicit NotificationsService(AppSession &session, QObject *parent = nullptr);
    ~NotificationsService() override;

    // The in-application route of a notification, or none: the shared
    // routing table unless replaced.
    static std::function<std::optional<QString>(const AppNotification &)> notificationRoute;

    // The application's QSettings unless set; the caller keeps ownership.
    void setPreferenceStore(QSettings *store) { _prefs = store; }

    QCoro::Task<void> start();
    QCoro::Task<void> setEnabled(bool enabled);
    QCoro::Task<void> pollNow();
    QCoro::Task<void> showTest();
    void dispose();

    bool enabled() const { return _enabled; }
    qint64 lastNotifiedId() const { return _lastNotifiedId; }
    const QString &lastLoginAlert() const { return _lastLoginAlert; }
    bool ready() const { return _ready; }
    bool polling() const { return _polling; }
    const std::optional<QString> &etag() const { return _etag; }
    const std::optional<QDateTime> &signedInAt() const { return _signedInAt; }
    const std::optional<QDateTime> &lastPollAt() const { return _lastPollAt; }

    // Markup made plain: tags become spaces, white space runs one space, trimmed.
    static QString plain(const QString &text);

signals:
    void changed();

private:
    void _onSessionChanged();
    QCoro::Task<void> _poll(bool notify);
    QCoro::Task<void> _pollCenter(bool notify);
    QCoro::Task<void> _pollLoginAlerts(bool notify);
    QCoro::Task<void> _announce(Json item);
    bool _signedIn() const;
    QSettings &_preferences();

    AppSession &_session;
    bool _enabled = true;
    qint64 _lastNotifiedId = 0;
    QString _lastLoginAlert;
    bool _ready = false;
    bool _polling = false;
    std::optional<QString> _etag;
    std::optional<QDateTime> _signedInAt;
    std::optional<QDateTime> _lastPollAt;
    std::unique_ptr<Timer> _timer;
    QMetaObject::Connection _sessionLink;
    QMetaObject::Connection _pushLink;
    QSettings *_prefs = nullptr;
    std::unique_ptr<QSettings> _ownPrefs;
};

} // namespace pv
