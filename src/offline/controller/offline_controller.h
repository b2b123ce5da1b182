#pragma once

#ifndef Q_MOC_RUN // moc cannot parse <coroutine>
#include "core/async/shared_task.h"
#endif
#include "offline/controller/sync_notice.h"
#include "offline/queue/offline_queue.h"

#include <QDateTime>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

class ApiClient;
class AppSession;
class NetworkStatus;
class OfflineDeviceGateway;
class OfflineShell;
class SqliteOfflineStore;
class SyncEngine;
class Timer;

// The application's life-cycle states as the offline mode reads them.
enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

// Runs the offline mode of the process: the network status and the offline
// gateway for the whole process; for the signed-in (or offline-locked) user
// the encrypted store, the sync engine and the write queue. Decides when
// queued writes are sent and when data is synchronised, and turns the end of
// runs into notices. All timing is on pv::Clock.
class OfflineController : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kTickEvery{900};
    static constexpr std::chrono::seconds kIncrementalGap{300};
    static constexpr std::chrono::seconds kCompanyDelay{6};
    static constexpr int kMaxBackoffMinutes = 30;
    static constexpr const char *kDesktopNotificationId = "pv-offline-sync";

    // Shows the desktop notification of a completed first synchronisation
    // (title, message); installed by the start-up, which owns the push
    // service and the platform's notifications.
    using DesktopNotify = std::function<QCoro::Task<void>(QString title, QString message)>;
    using NoticeListener = std::function<void(const SyncNotice &)>;

    OfflineController(ApiClient &api, AppSession &session, OfflineShell &shell, QObject *parent = nullptr);
    ~OfflineController() override;

    // The started controller of the process, for code that no provider reaches.
    static OfflineController *current();

    ApiClient &api() const { return _api; }
    AppSession &session() const { return _session; }
    OfflineShell &shell() const { return _shell; }
    NetworkStatus &network() const { return *_network; }
    const std::shared_ptr<OfflineDeviceGateway> &gateway() const { return _gateway; }

    std::shared_ptr<SqliteOfflineStore> store() const { return _store; }
    SyncEngine *engine() const;
    OfflineQueue *queue() const;
    const std::optional<qint64> &userId() const { return _userId; }
    const std::optional<qint64> &shopId() const { return _shopId; }
    bool busy() const { return _busy; }
    bool started() const { return _started; }

    NoticeListener noticeListener;
    DesktopNotify desktopNotify;

    QCoro::Task<void> start();

    bool online() const;
    bool offline() const { return !online(); }
    std::optional<QDateTime> dataAsOf() const;
    bool showsGlobalProgress() const;

    // A sync asked by the user: one at a time; a failure becomes an error notice.
    QCoro::Task<void> requestSync(bool full = false);
    // Sends the queue when needed, then a run; failures reach the caller.
    QCoro::Task<void> syncNow(bool full = false);
    // The number of operations the server confirmed; 0 without a queue.
    QCoro::Task<int> sendQueue();
    QCoro::Task<void> clearFileCache();
    QCoro::Task<void> wipeLocalData();
    void pauseSync();
    // "items", "db_bytes", "files_bytes", "files" and the counts of the main
    // kinds; empty without a store or a company.
    QCoro::Task<QMap<QString, qint64>> storageStats();

    void didChangeAppLifecycleState(AppLifecycleState state);
    void didHaveMemoryPressure();
    void dispose();

    // ---- Scheduling state (read by the views and the tests) -----------------
    int errorCount() const { return _errorCount; }
    const std::optional<QDateTime> &nextAutomaticSync() const { return _nextAutomaticSync; }
    const std::optional<SyncNotice> &pendingNotice() const { return _pendingNotice; }
    bool globalRun() const { return _globalRun; }
    bool globalNext() const { return _globalNext; }
    bool fullSyncAnnounced() const { return _fullSyncAnnounced; }
    bool foreground() const;
    // Completes once the attaches and detaches asked so far have run.
    QCoro::Task<void> settled();

signals:
    void changed();
    // The queue's announcements, repeated for the screens.
    void renumbered(const pv::RenumberEvent &event);

private:
    void _onSession();
    void _onShell();
    void _onNetwork();
    static std::optional<qint64> _sessionUserId(const AppSession &session);
    QCoro::Task<void> _attach(qint64 userId);
    QCoro::Task<void> _attachAfter(SharedTask<void> previous, qint64 userId);
    QCoro::Task<void> _detach();
    QCoro::Task<void> _detachAfter(SharedTask<void> previous);
    QCoro::Task<void> _teardown();
    // Stops the engine, wipes the company's files only or all its data, and
    // lets the engine (and, for all data, the queue) read the store again.
    QCoro::Task<void> _wipe(bool filesOnly);
    QCoro::Task<void> _onShopMaybeChanged();
    QCoro::Task<void> _onBackOnline();
    QCoro::Task<void> _tick();
    void _startCompanyTimer(qint64 shopId);
    void _onSyncStarted(SyncEngine &engine);
    void _onSyncFinished(SyncEngine &engine, bool ok);
    void _noticeForFinishedRun(SyncEngine &engine, bool ok);
    void _deliverNotice(SyncNotice notice);
    QString _doneMessage(const SyncEngine &engine) const;
    bool _hasPending() const;
    void _notify() { emit changed(); }

    ApiClient &_api;
    AppSession &_session;
    OfflineShell &_shell;
    std::unique_ptr<NetworkStatus> _network;
    std::shared_ptr<OfflineDeviceGateway> _gateway;

    std::shared_ptr<SqliteOfflineStore> _store;
    QPointer<SyncEngine> _engine;
    QPointer<OfflineQueue> _queue;
    std::optional<qint64> _userId;
    std::optional<qint64> _shopId;
    bool _busy = false;
    bool _started = false;
    bool _disposed = false;
    std::unique_ptr<Timer> _tickTimer;
    std::unique_ptr<Timer> _companyTimer;
    // The last attach or detach asked; each one runs after the one before.
    SharedTask<void> _membership;
    std::optional<SyncNotice> _pendingNotice;
    std::optional<AppLifecycleState> _lifecycle;
    bool _globalRun = false;
    bool _globalNext = false;
    bool _fullSyncAnnounced = false;
    int _errorCount = 0;
    std::optional<QDateTime> _nextAutomaticSync;
    QList<QMetaObject::Connection> _links;
    QList<QMetaObject::Connection> _userLinks;

    static QPointer<OfflineController> _current;
};

} // namespace pv
