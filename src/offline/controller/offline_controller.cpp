#include "offline/controller/offline_controller.h"

#include "offline/export/local_export_engine.h"

#include "core/api/api_client.h"
#include "core/async/detach.h"
#include "core/async/exception_text.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/async_failure_log.h"
#include "core/log.h"
#include "core/presence/app_presence.h"
#include "core/session/app_session.h"
#include "core/json/json_helpers.h"
#include "offline/controller/offline_shell.h"
#include "offline/gateway/offline_device_gateway.h"
#include "offline/network/network_status.h"
#include "offline/queue/offline_queue.h"
#include "offline/store/offline_store.h"
#include "offline/store/sqlite_offline_store.h"
#include "offline/sync/offline_entity.h"
#include "offline/sync/sync_engine.h"

#include <QStringList>
#include <algorithm>

namespace pv {

QPointer<OfflineController> OfflineController::_current;

namespace {

QCoro::Task<void> ignoringFailure(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("offline_controller: ignoringFailure"));
    }
}

// Stops a running synchronisation before the store changes under it.
QCoro::Task<void> stopEngine(QPointer<SyncEngine> engine)
{
    if (!engine)
        co_return;
    auto cancelling = engine->cancel();
    co_await std::move(cancelling);
}

// The engine reads its cursors again after the store changed under it.
QCoro::Task<void> reloadEngine(QPointer<SyncEngine> engine)
{
    if (!engine)
        co_return;
    auto loading = engine->loadState();
    co_await std::move(loading);
}

// Queued writes go up before a synchronisation reads the server back.
QCoro::Task<void> commitPending(QPointer<OfflineQueue> queue)
{
    if (!queue || !queue->hasPending())
        co_return;
    auto committing = queue->commit();
    co_await std::move(committing);
}

} // namespace

OfflineController::OfflineController(ApiClient &api, AppSession &session, OfflineShell &shell, QObject *parent)
    : QObject(parent)
    , _api(api)
    , _session(session)
    , _shell(shell)
    , _network(std::make_unique<NetworkStatus>())
{
    QPointer<OfflineController> self(this);
    _gateway = std::make_shared<OfflineDeviceGateway>(
        _network.get(),
        [self]() -> std::optional<qint64> { return self ? self->_shopId : std::nullopt; },
        [self]() -> std::shared_ptr<SqliteOfflineStore> { return self ? self->_store : nullptr; });
}

OfflineController::~OfflineController()
{
    dispose();
    // A run still in flight must not call back into a dead controller.
    if (_engine) {
        _engine->onStarted = nullptr;
        _engine->onFinished = nullptr;
    }
    if (_queue)
        _queue->disconnect(this);
}

OfflineController *OfflineController::current()
{
    return _current.data();
}

// ---- Start ----------------------------------------------------------------------------------

QCoro::Task<void> OfflineController::start()
{
    if (_started)
        co_return;
    _started = true;
    QPointer<OfflineController> self(this);
    {
        auto loading = OfflineMode::load();
        co_await std::move(loading);
    }
    if (!self)
        co_return;
    _api.setGateway(_gateway);
    _current = this;
    ApiClient *api = &_api;
    _network->probe = [api]() -> QCoro::Task<bool> {
        Json query = Json::object();
        query["ping"] = 1;
        return api->probe(std::move(query));
    };
    // Server exports are kept per request so that a download can be handed
    // back offline. The PDF helpers' offline hooks read synchronously while
    // the store decrypts on a worker: they stay uninstalled.
    LocalExportEngine::installDownloadHooks();
    LocalExportEngine::loadPreference();
    {
        auto starting = _network->start();
        co_await std::move(starting);
    }
    if (!self || _disposed)
        co_return;
    _links.append(connect(_network.get(), &NetworkStatus::changed, this, &OfflineController::_onNetwork));
    _links.append(connect(&_session, &AppSession::changed, this, &OfflineController::_onSession));
    _links.append(connect(&_shell, &OfflineShell::changed, this, &OfflineController::_onShell));
    OfflineShell *shell = &_shell;
    _session.afterReconnect = [shell]() -> QCoro::Task<void> { return shell->refresh(); };
    _links.append(connect(&AppPresence::instance(), &AppPresence::backgroundChanged, this, [this](bool background) {
        didChangeAppLifecycleState(background ? AppLifecycleState::paused : AppLifecycleState::resumed);
    }));
    _tickTimer = Clock::instance().createTimer();
    connect(_tickTimer.get(), &Timer::timeout, this, [this] { detach(_tick(), QStringLiteral("offline tick")); });
    _tickTimer->start(kTickEvery);
    _onSession();
}

SyncEngine *OfflineController::engine() const
{
    return _engine.data();
}

OfflineQueue *OfflineController::queue() const
{
    return _queue.data();
}

bool OfflineController::online() const
{
    return _network->online();
}

std::optional<QDateTime> OfflineController::dataAsOf() const
{
    if (!_engine)
        return std::nullopt;
    const std::optional<QDateTime> &incremental = _engine->lastIncrementalAt();
    const std::optional<QDateTime> &full = _engine->lastFullAt();
    if (incremental && full)
        return std::max(*incremental, *full);
    return incremental ? incremental : full;
}

bool OfflineController::showsGlobalProgress() const
{
    return _globalRun && _engine && _engine->phase() == SyncPhase::running;
}

bool OfflineController::foreground() const
{
    return !_lifecycle || *_lifecycle == AppLifecycleState::resumed || *_lifecycle == AppLifecycleState::inactive;
}

bool OfflineController::_hasPending() const
{
    return _queue && _queue->pendingCount() > 0;
}

// ---- Following the session ------------------------------------------------------------------

std::optional<qint64> OfflineController::_sessionUserId(const AppSession &session)
{
    const std::optional<qint64> id = asIntOrNull(field(session.user(), "id"));
    if (id && *id > 0)
        return id;
    if (session.state() == SessionState::locked)
        return session.lockedUserId();
    return std::nullopt;
}

void OfflineController::_onSession()
{
    switch (_session.state()) {
    case SessionState::signedOut:
        if (_userId || _store || _membership.isPending())
            detach(_detach(), QStringLiteral("offline detach"));
        break;
    case SessionState::signedIn:
    case SessionState::locked: {
        const std::optional<qint64> user = _sessionUserId(_session);
        if (user && user != _userId)
            detach(_attach(*user), QStringLiteral("offline attach"));
        if (_session.state() == SessionState::signedIn)
            detach(_onShopMaybeChanged(), QStringLiteral("offline company"));
        break;
    }
    case SessionState::booting:
        break;
    }
}

QCoro::Task<void> OfflineController::settled()
{
    QPointer<OfflineController> self(this);
    while (self && _membership.isPending()) {
        SharedTask<void> pending = _membership;
        auto waiting = pending.wait();
        co_await std::move(waiting);
    }
}

QCoro::Task<void> OfflineController::_attach(qint64 userId)
{
    // Attaches and detaches run one after the other, each after the one
    // asked before it, so that a sign-out during an opening never leaves the
    // signed-out user's store attached.
    SharedTask<void> previous = _membership;
    _membership = SharedTask<void>(_attachAfter(previous, userId));
    SharedTask<void> mine = _membership;
    auto waiting = mine.wait();
    co_await std::move(waiting);
}

QCoro::Task<void> OfflineController::_attachAfter(SharedTask<void> previous, qint64 userId)
{
    QPointer<OfflineController> self(this);
    if (previous.isPending()) {
        auto waiting = previous.wait();
        co_await std::move(waiting);
        if (!self)
            co_return;
    }
    if (_userId == userId && _store)
        co_return;
    // Another user's store, engine and queue go first: their run is cancelled
    // and their store closed before the next user's store opens.
    if (_store || _engine || _queue || _userId) {
        auto tearing = _teardown();
        co_await std::move(tearing);
        if (!self)
            co_return;
    }
    try {
        auto opening = OfflineStore::open(userId);
        std::shared_ptr<SqliteOfflineStore> store = co_await std::move(opening);
        if (!self)
            co_return;
        _store = std::move(store);
        _userId = userId;

        auto *engine = new SyncEngine(
            _api, [self]() -> std::shared_ptr<SqliteOfflineStore> { return self ? self->_store : nullptr; },
            [self]() -> qint64 { return self ? self->_shopId.value_or(0) : 0; }, this);
        engine->onStarted = [self](SyncEngine &e) {
            if (self)
                self->_onSyncStarted(e);
        };
        engine->onFinished = [self](SyncEngine &e, bool ok) {
            if (self)
                self->_onSyncFinished(e, ok);
        };
        _engine = engine;
        _userLinks.append(connect(engine, &SyncEngine::changed, this, &OfflineController::_notify));

        auto *queue = new OfflineQueue(
            _api, _gateway, [self]() -> std::shared_ptr<SqliteOfflineStore> { return self ? self->_store : nullptr; },
            [self]() -> qint64 { return self ? self->_shopId.value_or(0) : 0; }, [userId]() -> qint64 { return userId; },
            this);
        _queue = queue;
        _userLinks.append(connect(queue, &OfflineQueue::changed, this, &OfflineController::_notify));
        _userLinks.append(connect(queue, &OfflineQueue::renumbered, this, &OfflineController::renumbered));
        _notify();
    } catch (...) {
        // Offline mode is simply unavailable for this user until the next
        // session change attaches again.
        if (!self)
            co_return;
        log::error(QStringLiteral("offline store unavailable: ") + exceptionText(std::current_exception()));
    }
}

QCoro::Task<void> OfflineController::_detach()
{
    SharedTask<void> previous = _membership;
    _membership = SharedTask<void>(_detachAfter(previous));
    SharedTask<void> mine = _membership;
    auto waiting = mine.wait();
    co_await std::move(waiting);
}

QCoro::Task<void> OfflineController::_detachAfter(SharedTask<void> previous)
{
    QPointer<OfflineController> self(this);
    if (previous.isPending()) {
        auto waiting = previous.wait();
        co_await std::move(waiting);
        if (!self)
            co_return;
    }
    auto tearing = _teardown();
    co_await std::move(tearing);
}

QCoro::Task<void> OfflineController::_teardown()
{
    QPointer<OfflineController> self(this);
    if (_companyTimer)
        _companyTimer->stop();
    _userId.reset();
    _shopId.reset();
    for (const QMetaObject::Connection &link : std::as_const(_userLinks))
        disconnect(link);
    _userLinks.clear();
    QPointer<SyncEngine> engine = _engine;
    if (engine) {
        auto cancelling = engine->cancel();
        co_await std::move(cancelling);
        if (!self)
            co_return;
    }
    if (engine) {
        engine->onStarted = nullptr;
        engine->onFinished = nullptr;
        engine->deleteLater();
    }
    if (_queue)
        _queue->deleteLater();
    _engine = nullptr;
    _queue = nullptr;
    const bool hadStore = bool(_store);
    _store.reset();
    _gateway->provisional.clear();
    if (hadStore) {
        auto closing = OfflineStore::closeCurrent();
        co_await std::move(closing);
        if (!self)
            co_return;
    }
    _notify();
}

// ---- Following the company ------------------------------------------------------------------

void OfflineController::_onShell()
{
    detach(_onShopMaybeChanged(), QStringLiteral("offline company"));
}

QCoro::Task<void> OfflineController::_onShopMaybeChanged()
{
    QPointer<OfflineController> self(this);
    const std::optional<qint64> id = _shell.currentShopId();
    if (!id || *id <= 0)
        co_return;
    {
        auto waiting = settled();
        co_await std::move(waiting);
    }
    if (!self || !_store || _shopId == id)
        co_return;
    // The session must still be signed in: a locked session keeps its store
    // without following the shell.
    if (_session.state() != SessionState::signedIn)
        co_return;
    _shopId = id;
    if (QPointer<SyncEngine> engine = _engine) {
        auto loading = ignoringFailure(engine->loadState());
        co_await std::move(loading);
        if (!self)
            co_return;
    }
    if (QPointer<OfflineQueue> queue = _queue) {
        auto reloading = ignoringFailure(queue->reload());
        co_await std::move(reloading);
        if (!self)
            co_return;
    }
    _notify();
    if (_network->online() && _shopId == id)
        _startCompanyTimer(*id);
}

void OfflineController::_startCompanyTimer(qint64 shopId)
{
    // One timer: a quick second switch replaces the first one's run.
    _companyTimer = Clock::instance().createTimer();
    _companyTimer->setSingleShot(true);
    connect(_companyTimer.get(), &Timer::timeout, this, [this, shopId] {
        if (_shopId == shopId && _network->online())
            detach(syncNow(), QStringLiteral("offline sync after company change"));
    });
    _companyTimer->start(kCompanyDelay);
}

// ---- Network --------------------------------------------------------------------------------

void OfflineController::_onNetwork()
{
    _notify();
    if (_network->online())
        detach(_onBackOnline(), QStringLiteral("offline reconnect"));
}

QCoro::Task<void> OfflineController::_onBackOnline()
{
    QPointer<OfflineController> self(this);
    {
        auto refreshing = _session.refreshAfterReconnect();
        co_await std::move(refreshing);
    }
    if (!self)
        co_return;
    if (QPointer<OfflineQueue> queue = _queue; queue && queue->pendingCount() > 0) {
        auto committing = queue->commit();
        const int sent = co_await std::move(committing);
        if (!self)
            co_return;
        if (sent > 0 && queue && queue->onNotice) {
            const QString text = pv::trN(sent, QStringLiteral("1 modification hors ligne envoyée"),
                                         QStringLiteral("{n} modifications hors ligne envoyées"), {{"n", sent}});
            queue->onNotice(text, false);
        }
    }
    detach(ignoringFailure(_shell.refresh()), QStringLiteral("shell refresh after reconnect"));
    ReconnectTick::instance().raise();
    QPointer<SyncEngine> engine = _engine;
    if (!engine || !_shopId)
        co_return;
    const SyncPhase phase = engine->phase();
    const bool normal =
        phase == SyncPhase::waitingNetwork || phase == SyncPhase::paused || !engine->isFullSyncDone();
    auto running = normal ? engine->start() : engine->start(false, true);
    co_await std::move(running);
}

// ---- The tick -------------------------------------------------------------------------------

QCoro::Task<void> OfflineController::_tick()
{
    QPointer<OfflineController> self(this);
    if (!_network->online() || !_engine || !_shopId)
        co_return;
    {
        auto committing = commitPending(_queue);
        co_await std::move(committing);
        if (!self)
            co_return;
    }
    QPointer<SyncEngine> engine = _engine;
    if (!engine)
        co_return;
    const SyncPhase phase = engine->phase();
    if (phase == SyncPhase::running)
        co_return;
    if (phase == SyncPhase::waitingNetwork) {
        auto running = engine->start();
        co_await std::move(running);
        co_return;
    }
    const QDateTime now = Clock::instance().now();
    if (_nextAutomaticSync && now < *_nextAutomaticSync)
        co_return;
    const bool fullDone = engine->isFullSyncDone();
    const std::optional<QDateTime> &last = engine->lastIncrementalAt();
    if (fullDone && last && last->secsTo(now) <= kIncrementalGap.count())
        co_return;
    auto running = engine->start(false, fullDone);
    co_await std::move(running);
}

// ---- User actions ---------------------------------------------------------------------------

QCoro::Task<void> OfflineController::requestSync(bool full)
{
    if (_busy)
        co_return;
    QPointer<OfflineController> self(this);
    _busy = true;
    _notify();
    std::exception_ptr failure;
    try {
        auto syncing = syncNow(full);
        co_await std::move(syncing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure)
        _deliverNotice(SyncNotice(SyncNoticeKind::error, pv::tr(QStringLiteral("Erreur de synchronisation")),
                                  exceptionText(failure, pv::tr(QStringLiteral("Erreur")))));
    _busy = false;
    _notify();
}

QCoro::Task<void> OfflineController::syncNow(bool full)
{
    QPointer<OfflineController> self(this);
    if (!_engine || !_shopId)
        co_return;
    if (_network->online()) {
        auto committing = commitPending(_queue);
        co_await std::move(committing);
        if (!self)
            co_return;
    }
    QPointer<SyncEngine> engine = _engine;
    if (!engine)
        co_return;
    auto running = engine->start(full);
    co_await std::move(running);
}

QCoro::Task<int> OfflineController::sendQueue()
{
    QPointer<OfflineQueue> queue = _queue;
    if (!queue)
        co_return 0;
    auto committing = queue->commit();
    const int sent = co_await std::move(committing);
    co_return sent;
}

QCoro::Task<void> OfflineController::clearFileCache()
{
    return _wipe(true);
}

QCoro::Task<void> OfflineController::wipeLocalData()
{
    return _wipe(false);
}

QCoro::Task<void> OfflineController::_wipe(bool filesOnly)
{
    QPointer<OfflineController> self(this);
    std::shared_ptr<SqliteOfflineStore> store = _store;
    if (!store || !_shopId)
        co_return;
    const qint64 shop = *_shopId;
    QPointer<SyncEngine> engine = _engine;
    {
        auto stopping = stopEngine(engine);
        co_await std::move(stopping);
    }
    if (filesOnly) {
        auto wiping = store->wipeFiles(shop);
        co_await std::move(wiping);
        // The attachments are fetched again from the start.
        Json state = Json::object();
        state["cursor"] = nullptr;
        state["done"] = 0;
        state["fetched"] = 0;
        state["updated_since"] = nullptr;
        state["server_time"] = nullptr;
        auto saving = store->saveSyncState(shop, OfflineEntity::attachments(), std::move(state));
        co_await std::move(saving);
    } else {
        auto wiping = store->wipeShop(shop);
        co_await std::move(wiping);
    }
    if (!self)
        co_return;
    if (!filesOnly)
        _gateway->provisional.clear();
    {
        auto reloading = reloadEngine(engine);
        co_await std::move(reloading);
        if (!self)
            co_return;
    }
    if (QPointer<OfflineQueue> queue = _queue; queue && !filesOnly) {
        auto reloading = queue->reload();
        co_await std::move(reloading);
        if (!self)
            co_return;
    }
    _notify();
}

void OfflineController::pauseSync()
{
    if (_engine)
        _engine->pause();
}

QCoro::Task<QMap<QString, qint64>> OfflineController::storageStats()
{
    QMap<QString, qint64> stats;
    std::shared_ptr<SqliteOfflineStore> store = _store;
    if (!store || !_shopId)
        co_return stats;
    const qint64 shop = *_shopId;
    qint64 items = 0;
    for (const QString &entity : OfflineEntity::entities()) {
        auto counting = store->countEntities(entity, shop);
        const qint64 count = co_await std::move(counting);
        items += count;
        static const QStringList shown{"documents", "customers", "suppliers", "products", "payments",
                                       "bank_transactions", "supporting_documents"};
        if (shown.contains(entity))
            stats.insert(entity, count);
    }
    stats.insert(QStringLiteral("items"), items);
    auto measuringDb = store->dbBytes();
    const qint64 dbBytes = co_await std::move(measuringDb);
    auto measuringFiles = store->filesBytes(shop);
    const qint64 filesBytes = co_await std::move(measuringFiles);
    auto countingFiles = store->filesCount(shop);
    const qint64 files = co_await std::move(countingFiles);
    stats.insert(QStringLiteral("db_bytes"), dbBytes);
    stats.insert(QStringLiteral("files_bytes"), filesBytes);
    stats.insert(QStringLiteral("files"), files);
    co_return stats;
}

// ---- Runs and notices -----------------------------------------------------------------------

void OfflineController::_onSyncStarted(SyncEngine &engine)
{
    _globalRun = _busy || _globalNext || !engine.isFullSyncDone();
    _globalNext = false;
    _notify();
}

void OfflineController::_onSyncFinished(SyncEngine &engine, bool ok)
{
    if (ok) {
        _errorCount = 0;
        _nextAutomaticSync.reset();
    } else if (engine.phase() == SyncPhase::error) {
        const int n = std::clamp(_errorCount, 0, 5);
        ++_errorCount;
        const int minutes = std::min(1 << n, kMaxBackoffMinutes);
        _nextAutomaticSync = Clock::instance().now().addSecs(qint64(minutes) * 60);
    }
    _noticeForFinishedRun(engine, ok);
    if (ok && !_fullSyncAnnounced && engine.isFullSyncDone()) {
        _fullSyncAnnounced = true;
        if (desktopNotify)
            detach(ignoringFailure(desktopNotify(pv::tr(QStringLiteral("Synchronisation terminée")), _doneMessage(engine))),
                   QStringLiteral("offline desktop notification"));
    }
    _notify();
}

QString OfflineController::_doneMessage(const SyncEngine &engine) const
{
    qint64 files = 0;
    const auto found = engine.progress().find(OfflineEntity::attachments());
    if (found != engine.progress().end())
        files = found->second.fetched;
    return pv::tr(QStringLiteral("{shop} : {items} éléments et {files} fichiers disponibles hors ligne."),
                  {{"shop", _shell.shopName()}, {"items", engine.fetchedItems()}, {"files", files}});
}

void OfflineController::_noticeForFinishedRun(SyncEngine &engine, bool ok)
{
    if (!_globalRun)
        return;
    _globalRun = false;
    QStringList failed;
    for (const QString &key : OfflineEntity::allKeys()) {
        const auto found = engine.progress().find(key);
        if (found != engine.progress().end() && found->second.error)
            failed << found->second.label();
    }
    if (ok && failed.isEmpty()) {
        _deliverNotice(SyncNotice(SyncNoticeKind::done, pv::tr(QStringLiteral("Synchronisation terminée")),
                                  _doneMessage(engine)));
        return;
    }
    if (!ok) {
        switch (engine.phase()) {
        case SyncPhase::error:
            _deliverNotice(SyncNotice(SyncNoticeKind::error, pv::tr(QStringLiteral("Erreur de synchronisation")),
                                      engine.lastError().value_or(pv::tr(QStringLiteral("Erreur")))));
            break;
        case SyncPhase::waitingNetwork:
            _globalNext = true;
            if (foreground())
                _deliverNotice(SyncNotice(SyncNoticeKind::waiting,
                                          pv::tr(QStringLiteral("Synchronisation interrompue")),
                                          pv::tr(QStringLiteral("Elle reprendra automatiquement au retour du réseau."))));
            break;
        default:
            break;
        }
        return;
    }
    _deliverNotice(SyncNotice(SyncNoticeKind::partial, pv::tr(QStringLiteral("Synchronisation incomplète")),
                              failed.join(QStringLiteral(" · "))));
}

void OfflineController::_deliverNotice(SyncNotice notice)
{
    if (!foreground()) {
        _pendingNotice = std::move(notice);
        return;
    }
    if (noticeListener)
        noticeListener(notice);
}

// ---- Life cycle -----------------------------------------------------------------------------

void OfflineController::didChangeAppLifecycleState(AppLifecycleState state)
{
    _lifecycle = state;
    if (state != AppLifecycleState::resumed || !_started || _disposed)
        return;
    if (_pendingNotice) {
        const SyncNotice notice = *_pendingNotice;
        _pendingNotice.reset();
        if (noticeListener)
            noticeListener(notice);
    }
    _network->recheck();
    detach(_tick(), QStringLiteral("offline tick"));
}

void OfflineController::didHaveMemoryPressure()
{
    if (_store)
        _store->trimMemory();
}

void OfflineController::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _tickTimer.reset();
    _companyTimer.reset();
    for (const QMetaObject::Connection &link : std::as_const(_links))
        disconnect(link);
    _links.clear();
    if (_started)
        _session.afterReconnect = nullptr;
    _network->dispose();
    if (_current == this) {
        _current = nullptr;
        if (_api.gateway() == _gateway.get())
            _api.setGateway(nullptr);
        ApiClient::exportStore = nullptr;
        ApiClient::exportLookup = nullptr;
    }
}

} // namespace pv
