#pragma once

#ifndef Q_MOC_RUN // moc cannot parse <coroutine>
#include "core/async/shared_task.h"
#endif
#include "core/update/app_update_info.h"
#include "core/update/update_installer.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QSettings;

namespace pv {

class ApiClient;
class Timer;

enum class AppUpdateCheckState { idle, checking, upToDate, available, failed, managedByStore };

// Whether the server offers a newer desktop build, the release on offer, the
// prompt's state (mandatory, dismissed), the feedback of a check the user
// started, and the installation of the release.
class AppUpdateService : public QObject
{
    Q_OBJECT
public:
    static AppUpdateService &instance();
    // Tests make their own; the application uses instance().
    explicit AppUpdateService(QObject *parent = nullptr);
    ~AppUpdateService() override;

    static constexpr const char *kLastCheckKey = "app_update_last_check_ms";
    static constexpr const char *kDismissedBuildKey = "app_update_dismissed_build";
    static constexpr std::chrono::seconds kPeriodicInterval{1800};
    static constexpr std::chrono::seconds kFirstCheckDelay{3};
    static constexpr std::chrono::seconds kMinimumAge{21600};
    static constexpr std::chrono::seconds kRequestLimit{15};
    static constexpr std::chrono::seconds kUpToDateFeedback{6};
    static constexpr std::chrono::seconds kOtherFeedback{14};

    // Stores the client (every call); the first call also reads the
    // installed version, points the host's framework at `defaultFeed` and
    // starts the timers.
    void start(ApiClient &client, const QString &defaultFeed = {});
    // Whether a release is on offer afterwards.
    QCoro::Task<bool> check(bool manual = false);
    QCoro::Task<void> maybeCheck();
    void onResumed();
    void dismiss();
    void hideFeedback();
    QCoro::Task<void> update();
    QCoro::Task<void> reopenPackage();
    void dispose();

    static QString readableError(std::exception_ptr error);

    // ---- Set-up ------------------------------------------------------------------
    // The application's QSettings unless set; the caller keeps ownership.
    void setPreferenceStore(QSettings *store) { _prefs = store; }
    void setInstalled(const QString &version, qint64 build);
    UpdateInstaller &installer() { return _installer; }

    // ---- State -------------------------------------------------------------------
    bool started() const { return _started; }
    const std::optional<QDateTime> &lastCheckAt() const { return _lastCheckAt; }
    const QString &installedVersion() const { return _installedVersion; }
    qint64 installedBuild() const { return _installedBuild; }
    const std::optional<AppUpdateInfo> &info() const { return _info; }
    bool dismissed() const { return _dismissed; }
    bool serverChecking() const { return _serverChecking; }
    bool installing() const { return _installing; }
    const std::optional<double> &progress() const { return _progress; }
    const std::optional<QString> &installError() const { return _installError; }
    AppUpdateCheckState checkState() const { return _checkState; }
    const std::optional<QString> &checkMessage() const { return _checkMessage; }
    bool feedbackVisible() const { return _feedbackVisible; }
    const std::optional<QString> &packagePath() const { return _packagePath; }
    bool mandatory() const { return _mandatory; }
    const QString &feedUrl() const { return _feedUrl; }

signals:
    void changed();

private:
    QCoro::Task<void> _checkServer(bool manual);
    void _endFeedback();
    void _configureFeed(const QString &url);
    QSettings &_preferences();
    std::optional<qint64> _storedLastCheckMs();

    QPointer<ApiClient> _client;
    std::unique_ptr<Timer> _periodicTimer;
    std::unique_ptr<Timer> _firstTimer;
    std::unique_ptr<Timer> _feedbackTimer;
    std::optional<QDateTime> _lastCheckAt;
    bool _started = false;
    QString _installedVersion;
    qint64 _installedBuild = 0;
    std::optional<AppUpdateInfo> _info;
    bool _dismissed = false;
    bool _serverChecking = false;
    bool _installing = false;
    std::optional<double> _progress;
    std::optional<QString> _installError;
    AppUpdateCheckState _checkState = AppUpdateCheckState::idle;
    std::optional<QString> _checkMessage;
    bool _feedbackVisible = false;
    SharedTask<void> _pendingCheck;
    std::optional<QString> _packagePath;
    bool _mandatory = false;
    QString _feedUrl;
    QSettings *_prefs = nullptr;
    std::unique_ptr<QSettings> _ownPrefs;
    UpdateInstaller _installer;
    QMetaObject::Connection _presence;
};

} // namespace pv
