#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QSettings;

namespace pv {

class AppSession;
class DesktopSyncStatus;
class DesktopWindow;
class NotificationsService;
class Timer;

enum class LaunchAtLoginState { disabled, enabled, requiresApproval, unsupported };

LaunchAtLoginState launchAtLoginStateFrom(const Json &answer);

// One entry of the status item's menu.
struct TrayEntry
{
    QString key;
    QString label;
    std::optional<bool> checked; // none: not a check box
    bool enabled = true;
    bool separator = false;

    static TrayEntry separatorEntry()
    {
        TrayEntry entry;
        entry.separator = true;
        return entry;
    }
    Json toJson() const;
};

// Ties the library to the desktop: keeps the window alive in the status item
// when it is closed, sends the status item's menu to the host and runs the
// actions it reports back, manages launch at login and quits on request.
class DesktopAppService : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kLoginItemDefaultKey = "zeltra_desktop_login_item_default_v401";
    static constexpr std::chrono::milliseconds kMenuDebounce{250};
    static constexpr std::chrono::seconds kClockInterval{60};

    struct Callbacks
    {
        Callbacks() {}
        std::function<void(const QString &location)> navigate;
        std::function<void()> onScan;
        std::function<QCoro::Task<void>()> refreshGlance;
    };

    // `sync` and `window` may be null (no offline mode; no managed window).
    DesktopAppService(AppSession &session, NotificationsService &notifications, DesktopSyncStatus *sync,
                      DesktopWindow *window, Callbacks callbacks, QObject *parent = nullptr);
    ~DesktopAppService() override;

    // The running service, or none.
    static DesktopAppService *running();

    void setPreferenceStore(QSettings *store) { _prefs = store; }

    QCoro::Task<void> start();
    QCoro::Task<void> handleMenuAction(QString key);
    QCoro::Task<void> setLaunchAtLogin(bool on);
    QCoro::Task<void> setKeepInBackground(bool on);
    QCoro::Task<void> setNotificationsEnabled(bool on);
    QCoro::Task<void> syncNow();
    QCoro::Task<void> openLoginItemsSettings();
    QCoro::Task<void> showWindow();
    QCoro::Task<void> quit();
    void onWindowClose();
    void dispose();

    bool syncing() const;
    std::optional<QDateTime> lastSyncAt() const;
    QString syncStatusText() const;
    QList<TrayEntry> menuEntries() const;
    // "à l’instant", "il y a 3 min", "aujourd’hui à 09:12" or "dd/MM HH:mm".
    static QString relativeTime(const QDateTime &when, const QDateTime &now);

    bool keepInBackground() const { return _keepInBackground; }
    LaunchAtLoginState launchAtLogin() const { return _launchAtLogin; }
    bool started() const { return _started; }
    bool windowReady() const { return _windowReady; }
    bool menuReady() const { return _menuReady; }
    bool syncBusy() const { return _syncBusy; }
    const std::optional<QString> &syncError() const { return _syncError; }
    const QString &lastMenuSignature() const { return _lastMenuSignature; }
    NotificationsService &notifications() const { return _notifications; }
    DesktopSyncStatus *syncStatus() const;
    bool signedIn() const { return _signedIn(); }

signals:
    void changed();

private:
    QCoro::Task<void> _readLoginItem();
    QCoro::Task<void> _goTo(QString location);
    void _scheduleMenu();
    QCoro::Task<void> _sendMenu();
    bool _signedIn() const;
    QSettings &_preferences();

    AppSession &_session;
    NotificationsService &_notifications;
    QPointer<DesktopSyncStatus> _sync;
    QPointer<DesktopWindow> _window;
    Callbacks _callbacks;
    bool _keepInBackground = true;
    LaunchAtLoginState _launchAtLogin = LaunchAtLoginState::disabled;
    bool _started = false;
    bool _windowReady = false;
    bool _menuReady = false;
    bool _syncBusy = false;
    std::optional<QString> _syncError;
    std::unique_ptr<Timer> _menuTimer;
    std::unique_ptr<Timer> _clockTimer;
    QString _lastMenuSignature;
    QList<QMetaObject::Connection> _links;
    QSettings *_prefs = nullptr;
    std::unique_ptr<QSettings> _ownPrefs;

    static QPointer<DesktopAppService> _running;
};

} // namespace pv
