#pragma once

#ifndef Q_MOC_RUN // moc cannot parse <coroutine>
#include "core/async/shared_task.h"
#endif
#include "core/api/api_exception.h"
#include "core/json.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

class ApiClient;
class SqliteOfflineStore;

// Progress of one kind (or of the attachments) in the engine's memory.
struct SyncProgress
{
    QString entity;
    qint64 total = 0;
    qint64 fetched = 0;
    bool done = false;
    std::optional<QString> error;

    double ratio() const;
    QString label() const;
};

enum class SyncPhase { idle, running, paused, waitingNetwork, error, done };

// Copies the current company's data from the server into the user's offline
// store: nine kinds page by page, then the files. Resumable per company and
// kind through the sync_state rows. Never decides by itself when to run.
class SyncEngine : public QObject
{
    Q_OBJECT
public:
    using StoreFn = std::function<std::shared_ptr<SqliteOfflineStore>()>;
    using CompanyFn = std::function<qint64()>;

    static constexpr std::chrono::milliseconds kPageGap{16};
    static constexpr std::chrono::milliseconds kNotifyEvery{250};
    static constexpr std::chrono::milliseconds kDirectDownloadLimit{90000};

    SyncEngine(ApiClient &api, StoreFn store, CompanyFn company, QObject *parent = nullptr);
    ~SyncEngine() override;

    SyncPhase phase() const { return _phase; }
    const std::map<QString, SyncProgress> &progress() const { return _progress; }
    const std::optional<QString> &currentEntity() const { return _currentEntity; }
    const std::optional<QString> &lastError() const { return _lastError; }
    const std::optional<QDateTime> &lastFullAt() const { return _lastFullAt; }
    const std::optional<QDateTime> &lastIncrementalAt() const { return _lastIncrementalAt; }
    bool isRunning() const { return _running.isPending(); }

    std::function<void(SyncEngine &)> onStarted;
    std::function<void(SyncEngine &, bool ok)> onFinished;

    // The run in flight when there is one (its arguments are then ignored).
    QCoro::Task<void> start(bool full = false, bool incrementalOnly = false);
    QCoro::Task<void> cancel();
    void pause();
    QCoro::Task<void> loadState();

    qint64 fetchedItems() const;
    qint64 totalItems() const;
    double overallRatio() const;
    bool isFullSyncDone() const;

    // The host whose files may receive the bearer token on direct downloads;
    // the API's own host unless set.
    void setServerHost(const QString &host) { _serverHost = host; }
    // Whether a direct download of `url` may carry the bearer token: https,
    // and the configured host or one of its subdomains.
    static bool mayCarryToken(const QUrl &url, const QString &serverHost);
    // "updated_since" with a margin: parsed, in UTC, 60 s earlier; unparsable text unchanged.
    static QString withMargin(const QString &since);

    // The part of the pauses between pages that the engine spent waiting
    // with nothing else to do (a pause runs while the page before is being
    // stored), since the engine was made. Wall time minus this is the
    // engine's own time.
    std::chrono::nanoseconds idlePauses() const { return _idlePauses; }

signals:
    void changed();

private:
    QCoro::Task<void> _run(bool full, bool incrementalOnly);
    QCoro::Task<bool> _runSteps(bool full, bool incrementalOnly);
    QCoro::Task<void> _syncEntity(QString kind, bool full, bool incrementalOnly);
    // One page of a kind, fetched after `pause`; never throws (the failure is kept).
    struct PageFetch
    {
        Json answer;
        std::optional<ApiException> refused;
        std::exception_ptr failure;
    };
    QCoro::Task<PageFetch> _fetchPage(QString kind, Json query, std::chrono::milliseconds pause);
    // Stores a page's records, deletions and archivings; answers how many records it held.
    QCoro::Task<qint64> _storePage(QString kind, Json answer);
    QCoro::Task<void> _reconcile(QString kind);
    QCoro::Task<void> _syncAttachments(bool full);
    QCoro::Task<std::optional<QByteArray>> _download(QString url, QString apiPath);
    QCoro::Task<std::optional<QByteArray>> _directGet(QUrl url);
    SyncProgress &_entry(const QString &key);
    void _notify();
    void _progressChanged();
    bool _stopRequested() const { return _cancelRequest || _pauseRequest; }

    ApiClient &_api;
    StoreFn _store;
    CompanyFn _company;
    std::shared_ptr<SqliteOfflineStore> _runStore;
    qint64 _runShop = 0;
    SyncPhase _phase = SyncPhase::idle;
    std::map<QString, SyncProgress> _progress;
    std::optional<QString> _currentEntity;
    std::optional<QString> _lastError;
    std::optional<QDateTime> _lastFullAt;
    std::optional<QDateTime> _lastIncrementalAt;
    bool _cancelRequest = false;
    bool _pauseRequest = false;
    bool _fullPending = false;
    qint64 _lastNotifyMs = 0;
    std::chrono::nanoseconds _idlePauses{0};
    // Monotonic time (ns) at which the last page's storing ended.
    qint64 _storedAtNs = 0;
    QElapsedTimer _monotonic;
    SharedTask<void> _running;
    QString _serverHost;
    QNetworkAccessManager _network;
};

} // namespace pv
