#include "offline/sync/sync_engine.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/http_exchange.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/presence/app_presence.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"
#include "offline/gateway/offline_device_gateway.h"
#include "offline/store/offline_values.h"
#include "offline/store/sqlite_offline_store.h"
#include "offline/sync/offline_entity.h"

#include <QNetworkRequest>
#include <QUrlQuery>
#include <algorithm>

namespace pv {

using offline::intOf;
using offline::localNowText;
using offline::member;
using offline::textOf;
using namespace std::chrono_literals;

namespace {

bool isNetworkError(const ApiException &error)
{
    return error.code() && (*error.code() == QLatin1String("OFFLINE") || *error.code() == QLatin1String("NETWORK"));
}

bool fromDevice(const Json &answer)
{
    const Json &flag = member(answer, "_offline");
    return flag.is_boolean() && flag.get<bool>();
}

bool isTrue(const Json &value)
{
    return value.is_boolean() && value.get<bool>();
}

// The maps of `answer[key]` (a list, or a map holding a "data" list), moved
// out of the answer rather than copied; other items are dropped.
std::vector<Json> takeRecords(Json &answer, const char *key)
{
    std::vector<Json> records;
    if (!answer.is_object())
        return records;
    const auto found = answer.find(key);
    if (found == answer.end())
        return records;
    Json *list = &*found;
    if (list->is_object()) {
        const auto inner = list->find("data");
        if (inner == list->end())
            return records;
        list = &*inner;
    }
    if (!list->is_array())
        return records;
    records.reserve(list->size());
    for (Json &item : *list) {
        if (item.is_object())
            records.push_back(std::move(item));
    }
    return records;
}

QList<qint64> idsOf(const Json &value)
{
    QList<qint64> ids;
    if (!value.is_array())
        return ids;
    for (const Json &item : value) {
        if (const std::optional<qint64> id = intOf(item))
            ids.append(*id);
    }
    return ids;
}

std::optional<QDateTime> localTimeOf(const Json &value)
{
    if (!value.is_string())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(QString::fromStdString(value.get<std::string>()), Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

void moveForward(std::optional<QDateTime> &target, const std::optional<QDateTime> &candidate)
{
    if (candidate && (!target || *candidate > *target))
        target = candidate;
}

// A path with its query split off, for ApiClient's (path, query) calls.
std::pair<QString, std::optional<Json>> splitQuery(const QString &pathAndQuery)
{
    const qsizetype mark = pathAndQuery.indexOf(QLatin1Char('?'));
    if (mark < 0)
        return {pathAndQuery, std::nullopt};
    Json query = Json::object();
    const QUrlQuery items(pathAndQuery.mid(mark + 1));
    for (const auto &item : items.queryItems(QUrl::FullyDecoded))
        query[item.first.toStdString()] = item.second.toStdString();
    return {pathAndQuery.left(mark), query};
}

// The sync state saved after each page: where the next page starts and, once
// the kind is complete, the server time the next incremental pass starts from.
Json pageState(Json cursor, const SyncProgress &progress, bool more, bool incremental,
               const std::optional<QString> &serverTime)
{
    Json values = Json::object();
    values["cursor"] = std::move(cursor);
    values["fetched"] = progress.fetched;
    values["total"] = progress.total;
    values["done"] = (more && !incremental) ? 0 : 1;
    if (!more) {
        if (serverTime)
            values["updated_since"] = serverTime->toStdString();
        values["server_time"] = serverTime ? Json(serverTime->toStdString()) : Json();
        if (!incremental)
            values["last_full_at"] = localNowText().toStdString();
        values["last_incremental_at"] = localNowText().toStdString();
    }
    return values;
}

} // namespace

// ---- Progress ---------------------------------------------------------------------------

double SyncProgress::ratio() const
{
    if (total > 0)
        return std::clamp(double(fetched) / double(total), 0.0, 1.0);
    return done ? 1.0 : 0.0;
}

QString SyncProgress::label() const
{
    return OfflineEntity::label(entity);
}

// ---- Engine ---------------------------------------------------------------------------------

SyncEngine::SyncEngine(ApiClient &api, StoreFn store, CompanyFn company, QObject *parent)
    : QObject(parent), _api(api), _store(std::move(store)), _company(std::move(company)),
      _serverHost(QUrl(api.baseUrl()).host())
{
    _network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    _monotonic.start();
}

SyncEngine::~SyncEngine() = default;

SyncProgress &SyncEngine::_entry(const QString &key)
{
    auto found = _progress.find(key);
    if (found == _progress.end()) {
        SyncProgress fresh;
        fresh.entity = key;
        found = _progress.emplace(key, fresh).first;
    }
    return found->second;
}

void SyncEngine::_notify()
{
    emit changed();
}

void SyncEngine::_progressChanged()
{
    const qint64 now = Clock::instance().nowMs();
    if (now - _lastNotifyMs >= kNotifyEvery.count()) {
        _lastNotifyMs = now;
        _notify();
    }
}

qint64 SyncEngine::fetchedItems() const
{
    qint64 sum = 0;
    for (const QString &kind : OfflineEntity::entities()) {
        const auto found = _progress.find(kind);
        if (found == _progress.end())
            continue;
        const SyncProgress &p = found->second;
        sum += (p.total > 0 && p.total < p.fetched) ? p.total : p.fetched;
    }
    return sum;
}

qint64 SyncEngine::totalItems() const
{
    qint64 sum = 0;
    for (const QString &kind : OfflineEntity::entities()) {
        if (const auto found = _progress.find(kind); found != _progress.end())
            sum += found->second.total;
    }
    return sum;
}

double SyncEngine::overallRatio() const
{
    double sum = 0;
    for (const QString &key : OfflineEntity::allKeys()) {
        if (const auto found = _progress.find(key); found != _progress.end())
            sum += found->second.ratio();
    }
    const auto kinds = OfflineEntity::allKeys().size();
    return kinds > 0 ? sum / double(kinds) : 0.0;
}

bool SyncEngine::isFullSyncDone() const
{
    if (_progress.empty())
        return false;
    for (const QString &kind : OfflineEntity::entities()) {
        const auto found = _progress.find(kind);
        if (found == _progress.end() || !found->second.done)
            return false;
    }
    return true;
}

bool SyncEngine::mayCarryToken(const QUrl &url, const QString &serverHost)
{
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || serverHost.isEmpty())
        return false;
    const QString host = url.host().toLower();
    const QString own = serverHost.toLower();
    return host == own || host.endsWith(QLatin1Char('.') + own);
}

QString SyncEngine::withMargin(const QString &since)
{
    QDateTime parsed = QDateTime::fromString(since, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(since, Qt::ISODate);
    if (!parsed.isValid())
        return since;
    return parsed.toUTC().addSecs(-60).toString(Qt::ISODate);
}

// ---- Runs -------------------------------------------------------------------------------------

QCoro::Task<void> SyncEngine::start(bool full, bool incrementalOnly)
{
    if (!_running.isPending()) {
        _cancelRequest = false;
        _pauseRequest = false;
        _running = SharedTask<void>(_run(full, incrementalOnly));
    }
    return _running.wait();
}

QCoro::Task<void> SyncEngine::cancel()
{
    _cancelRequest = true;
    if (!_running.isPending())
        co_return;
    SharedTask<void> running = _running;
    try {
        auto waiting = running.wait();
        co_await std::move(waiting);
    } catch (...) {
        // The run's own failure belongs to whoever started it.
    }
}

void SyncEngine::pause()
{
    if (_phase == SyncPhase::running)
        _pauseRequest = true;
}

QCoro::Task<void> SyncEngine::_run(bool full, bool incrementalOnly)
{
    QPointer<SyncEngine> self(this);
    _runStore = _store ? _store() : nullptr;
    _runShop = _company ? _company() : 0;
    _phase = SyncPhase::running;
    _lastError.reset();
    _notify();
    if (onStarted)
        onStarted(*this);

    bool ok = false;
    std::exception_ptr logFailure;
    std::optional<QString> failure;
    bool serverFailure = false;
    try {
        if (!_runStore)
            throw OfflineStoreError("aucune base hors ligne ouverte");
        auto steps = _runSteps(full, incrementalOnly);
        ok = co_await std::move(steps);
    } catch (const ApiException &error) {
        if (isNetworkError(error)) {
            if (self)
                _phase = SyncPhase::waitingNetwork;
        } else {
            failure = error.message();
            serverFailure = true;
        }
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("erreur inconnue");
    }
    if (!self)
        co_return;
    if (failure) {
        ok = false;
        _phase = SyncPhase::error;
        _lastError = failure;
        try {
            if (!_runStore)
                throw OfflineStoreError("aucune base hors ligne ouverte");
            auto logging = _runStore->log(_runShop, QStringLiteral("error"),
                                          QStringLiteral("Synchronisation : ") + *failure, QStringLiteral("sync"));
            co_await std::move(logging);
        } catch (...) {
            if (serverFailure)
                logFailure = std::current_exception();
        }
    }
    if (!self)
        co_return;
    _currentEntity.reset();
    _runStore.reset();
    _notify();
    if (onFinished)
        onFinished(*this, ok);
    if (logFailure)
        std::rethrow_exception(logFailure);
}

QCoro::Task<bool> SyncEngine::_runSteps(bool full, bool incrementalOnly)
{
    if (_progress.empty()) {
        auto loading = loadState();
        co_await std::move(loading);
    }
    Json manifest;
    {
        auto asking = _api.get(QStringLiteral("/sync/manifest"));
        manifest = co_await std::move(asking);
    }
    const Json &entities = member(manifest, "entities");
    if (entities.is_object()) {
        for (const QString &key : OfflineEntity::allKeys()) {
            const Json &entry = member(entities, key.toUtf8().constData());
            if (entry.is_object())
                _entry(key).total = intOf(member(entry, "count")).value_or(0);
        }
    }
    if (full) {
        _fullPending = true;
        for (const QString &key : OfflineEntity::allKeys()) {
            SyncProgress &p = _entry(key);
            p.fetched = 0;
            p.done = false;
            p.error.reset();
            Json reset = {{"cursor", nullptr}, {"done", 0}, {"fetched", 0}, {"total", p.total}};
            auto saving = _runStore->saveSyncState(_runShop, key, std::move(reset));
            co_await std::move(saving);
        }
    }
    _notify();
    for (const QString &kind : OfflineEntity::entities()) {
        if (_stopRequested())
            break;
        auto syncing = _syncEntity(kind, full, incrementalOnly);
        co_await std::move(syncing);
        if (_phase != SyncPhase::running)
            co_return false;
    }
    if (!_stopRequested()) {
        auto syncing = _syncAttachments(full);
        co_await std::move(syncing);
        if (_phase != SyncPhase::running)
            co_return false;
    }
    if (_stopRequested()) {
        _phase = SyncPhase::paused;
        co_return false;
    }
    Json data = {{"items", fetchedItems()}, {"files", _entry(OfflineEntity::attachments()).fetched}};
    {
        auto logging = _runStore->log(_runShop, QStringLiteral("info"), pv::tr(QStringLiteral("Synchronisation terminée")),
                                      QStringLiteral("sync"), std::move(data));
        co_await std::move(logging);
    }
    const QDateTime now = Clock::instance().now().toLocalTime();
    if (full || _fullPending || !_lastFullAt)
        _lastFullAt = now;
    _fullPending = false;
    _lastIncrementalAt = now;
    _phase = SyncPhase::done;
    co_return true;
}

QCoro::Task<void> SyncEngine::_syncEntity(QString kind, bool full, bool incrementalOnly)
{
    std::shared_ptr<SqliteOfflineStore> store = _runStore;
    const qint64 shop = _runShop;
    _entry(kind);
    std::optional<Json> state;
    {
        auto reading = store->syncState(shop, kind);
        state = co_await std::move(reading);
    }
    const Json saved = state.value_or(Json::object());
    std::optional<qint64> cursor = full ? std::nullopt : intOf(member(saved, "cursor"));
    const bool incremental = !full && intOf(member(saved, "done")) == 1;
    std::optional<QString> since;
    if (incremental) {
        const QString updatedSince = textOf(member(saved, "updated_since"));
        since = !updatedSince.isEmpty() ? updatedSince : textOf(member(saved, "server_time"));
        if (since->isEmpty())
            since.reset();
    }
    if (incrementalOnly && !incremental)
        co_return;
    if (full) {
        _entry(kind).fetched = 0;
        _entry(kind).done = false;
        cursor.reset();
        since.reset();
    } else if (incremental && !cursor) {
        _entry(kind).done = true;
    }
    _currentEntity = kind;
    _entry(kind).error.reset();
    _notify();

    std::optional<QString> serverTime;
    const qint64 perPage = kind == QLatin1String("documents") ? 50 : 200;
    const auto queryFor = [perPage, &since](const std::optional<qint64> &from) {
        Json query = Json::object();
        query["per_page"] = perPage;
        if (from)
            query["cursor"] = *from;
        if (since)
            query["updated_since"] = withMargin(*since).toStdString();
        return query;
    };
    // The next page is asked for as soon as its pause has run, while the
    // page before it is still being stored.
    std::optional<QCoro::Task<PageFetch>> next;
    // A pause still stores the page already asked for (a cancel drops it):
    // the saved cursor then stands after every page fetched.
    while (!_stopRequested() || (next && !_cancelRequest)) {
        PageFetch page;
        {
            QCoro::Task<PageFetch> fetching =
                next ? std::move(*next) : _fetchPage(kind, queryFor(cursor), std::chrono::milliseconds(0));
            next.reset();
            page = co_await std::move(fetching);
        }
        if (page.failure)
            std::rethrow_exception(page.failure);
        if (page.refused) {
            if (isNetworkError(*page.refused)) {
                _phase = SyncPhase::waitingNetwork;
                co_return;
            }
            const QString failure = page.refused->message();
            _entry(kind).error = failure;
            auto logging = store->log(shop, QStringLiteral("error"),
                                      OfflineEntity::label(kind) + QStringLiteral(" : ") + failure,
                                      QStringLiteral("sync"));
            co_await std::move(logging);
            co_return;
        }
        Json answer = std::move(page.answer);
        if (fromDevice(answer)) {
            _phase = SyncPhase::waitingNetwork;
            co_return;
        }
        if (!member(answer, "server_time").is_null())
            serverTime = textOf(answer["server_time"]);
        const std::optional<qint64> nextCursor = intOf(member(answer, "next_cursor"));
        const bool more = isTrue(member(answer, "has_more")) && nextCursor.has_value();
        if (more && !_stopRequested())
            next = _fetchPage(kind, queryFor(nextCursor), kPageGap);

        std::exception_ptr storeFailure;
        try {
            auto storing = _storePage(kind, std::move(answer));
            const qint64 pageCount = co_await std::move(storing);
            if (!incremental)
                _entry(kind).fetched += pageCount;
            cursor = more ? nextCursor : std::nullopt;
            Json values = pageState(jsonOrNull(cursor), _entry(kind), more, incremental, serverTime);
            auto saving = store->saveSyncState(shop, kind, std::move(values));
            co_await std::move(saving);
        } catch (...) {
            storeFailure = std::current_exception();
        }
        _storedAtNs = _monotonic.nsecsElapsed();
        if (storeFailure) {
            // The page asked for meanwhile is awaited first: no task is left running.
            if (next) {
                QCoro::Task<PageFetch> abandoned = std::move(*next);
                next.reset();
                co_await std::move(abandoned);
            }
            std::rethrow_exception(storeFailure);
        }
        _progressChanged();

        if (!more) {
            SyncProgress &p = _entry(kind);
            p.done = true;
            p.total = std::max(p.total, p.fetched);
            try {
                auto reconciling = _reconcile(kind);
                co_await std::move(reconciling);
            } catch (...) {
                // Deletions the pages could not tell are caught at the next pass.
            }
            auto counting = store->countEntities(kind, shop);
            const qint64 count = co_await std::move(counting);
            _entry(kind).fetched = count;
            _entry(kind).total = count;
            _notify();
            co_return;
        }
    }
    if (next) {
        QCoro::Task<PageFetch> abandoned = std::move(*next);
        next.reset();
        co_await std::move(abandoned);
    }
    _phase = SyncPhase::paused;
}

QCoro::Task<SyncEngine::PageFetch> SyncEngine::_fetchPage(QString kind, Json query, std::chrono::milliseconds pause)
{
    QPointer<SyncEngine> self(this);
    PageFetch page;
    try {
        if (pause.count() > 0) {
            co_await Clock::instance().sleep(pause);
            if (!self)
                co_return page;
            // Only the part of the pause after the page before was stored was idle.
            const qint64 now = _monotonic.nsecsElapsed();
            const qint64 idleFrom = std::max(_storedAtNs, now - qint64(std::chrono::nanoseconds(pause).count()));
            if (now > idleFrom)
                _idlePauses += std::chrono::nanoseconds(now - idleFrom);
        }
        auto asking = _api.get(QStringLiteral("/sync/") + kind,
                               ApiGetOptions().withQuery(std::move(query)).withParseOffLoop());
        page.answer = co_await std::move(asking);
    } catch (const ApiException &error) {
        page.refused = error;
    } catch (...) {
        page.failure = std::current_exception();
    }
    co_return page;
}

QCoro::Task<qint64> SyncEngine::_storePage(QString kind, Json answer)
{
    std::shared_ptr<SqliteOfflineStore> store = _runStore;
    const qint64 shop = _runShop;
    std::vector<Json> records = takeRecords(answer, "data");
    const qint64 pageCount = qint64(records.size());
    QSet<qint64> pageIds;
    for (const Json &record : records) {
        if (const std::optional<qint64> id = intOf(member(record, "id")))
            pageIds.insert(*id);
    }
    {
        auto writing = store->putEntities(kind, shop, std::move(records));
        co_await std::move(writing);
    }
    const QList<qint64> deleted = idsOf(member(answer, "deleted_ids"));
    if (!deleted.isEmpty()) {
        auto deleting = store->deleteEntities(kind, shop, deleted);
        co_await std::move(deleting);
    }
    for (const qint64 id : idsOf(member(answer, "archived_ids"))) {
        if (pageIds.contains(id))
            continue;
        std::optional<Json> held;
        try {
            auto reading = store->getEntity(kind, shop, id);
            held = co_await std::move(reading);
        } catch (const OfflineStoreError &) {
            throw;
        } catch (...) {
            // A record that no longer opens cannot be marked; the next full pass replaces it.
            held.reset();
        }
        if (!held)
            continue;
        (*held)["is_archived"] = true;
        std::vector<Json> again{std::move(*held)};
        auto writing = store->putEntities(kind, shop, std::move(again));
        co_await std::move(writing);
    }
    co_return pageCount;
}

QCoro::Task<void> SyncEngine::_reconcile(QString kind)
{
    std::shared_ptr<SqliteOfflineStore> store = _runStore;
    const qint64 shop = _runShop;
    QSet<qint64> onServer;
    qint64 cursor = 0;
    while (true) {
        Json query = {{"per_page", 500}, {"cursor", cursor}, {"ids_only", 1}};
        auto asking = _api.get(QStringLiteral("/sync/") + kind, ApiGetOptions().withQuery(query));
        const Json answer = co_await std::move(asking);
        if (fromDevice(answer))
            co_return;
        for (const qint64 id : idsOf(member(answer, "ids")))
            onServer.insert(id);
        const std::optional<qint64> next = intOf(member(answer, "next_cursor"));
        if (!isTrue(member(answer, "has_more")) || !next)
            break;
        cursor = *next;
    }
    auto reading = store->entityIds(kind, shop);
    const QSet<qint64> local = co_await std::move(reading);
    QList<qint64> gone;
    for (const qint64 id : local) {
        if (id >= 1 && !onServer.contains(id))
            gone.append(id);
    }
    if (!gone.isEmpty()) {
        auto deleting = store->deleteEntities(kind, shop, gone);
        co_await std::move(deleting);
    }
}

QCoro::Task<void> SyncEngine::_syncAttachments(bool full)
{
    std::shared_ptr<SqliteOfflineStore> store = _runStore;
    const qint64 shop = _runShop;
    const QString key = OfflineEntity::attachments();
    _entry(key);
    std::optional<Json> state;
    {
        auto reading = store->syncState(shop, key);
        state = co_await std::move(reading);
    }
    const Json saved = state.value_or(Json::object());
    std::optional<QString> cursor;
    if (!full && !member(saved, "cursor").is_null())
        cursor = textOf(saved["cursor"]);
    const bool incremental = !full && intOf(member(saved, "done")) == 1;
    std::optional<QString> since;
    if (incremental) {
        const QString updatedSince = textOf(member(saved, "updated_since"));
        since = !updatedSince.isEmpty() ? updatedSince : textOf(member(saved, "server_time"));
        if (since->isEmpty())
            since.reset();
    }
    if (full) {
        _entry(key).fetched = 0;
        _entry(key).done = false;
    }
    _currentEntity = key;
    _entry(key).error.reset();
    _notify();

    std::optional<QString> serverTime;
    while (true) {
        if (_stopRequested()) {
            _phase = SyncPhase::paused;
            co_return;
        }
        Json query = Json::object();
        query["per_page"] = 100;
        if (cursor)
            query["cursor"] = cursor->toStdString();
        if (since)
            query["updated_since"] = withMargin(*since).toStdString();
        Json answer;
        try {
            auto asking = _api.get(QStringLiteral("/sync/attachments"), ApiGetOptions().withQuery(query));
            answer = co_await std::move(asking);
        } catch (const ApiException &error) {
            if (isNetworkError(error))
                _phase = SyncPhase::waitingNetwork;
            else
                _entry(key).error = error.message();
            co_return;
        }
        if (fromDevice(answer)) {
            _phase = SyncPhase::waitingNetwork;
            co_return;
        }
        if (!member(answer, "server_time").is_null())
            serverTime = textOf(answer["server_time"]);

        for (const Json &item : takeRecords(answer, "data")) {
            if (_stopRequested()) {
                _phase = SyncPhase::paused;
                co_return;
            }
            const QString url = textOf(member(item, "url"));
            const Json &exists = member(item, "exists");
            if (url.isEmpty() || (exists.is_boolean() && !exists.get<bool>()))
                continue;
            const QString fileKey = OfflineDeviceGateway::fileKey(url);
            std::optional<Json> meta;
            {
                auto reading = store->fileMeta(shop, fileKey);
                meta = co_await std::move(reading);
            }
            const QString sha1 = textOf(member(item, "sha1"));
            const Json &updatedAt = member(item, "updated_at");
            bool needed = !meta;
            if (meta && !sha1.isEmpty())
                needed = textOf(member(*meta, "sha1")) != sha1;
            else if (meta)
                needed = updatedAt.is_null() || textOf(member(*meta, "updated_at")) != textOf(updatedAt);
            if (needed) {
                const QString apiPath = textOf(member(item, "api_path"));
                try {
                    auto downloading = _download(url, apiPath);
                    std::optional<QByteArray> bytes = co_await std::move(downloading);
                    if (bytes && !bytes->isEmpty()) {
                        OfflineFileMeta fileMeta;
                        if (!member(item, "entity").is_null())
                            fileMeta.withEntity(textOf(item["entity"]));
                        if (const std::optional<qint64> entityId = intOf(member(item, "entity_id")))
                            fileMeta.withEntityId(*entityId);
                        if (!sha1.isEmpty())
                            fileMeta.withSha1(sha1);
                        if (!updatedAt.is_null())
                            fileMeta.withUpdatedAt(textOf(updatedAt));
                        const QString kind = textOf(member(item, "kind"));
                        {
                            auto writing = store->putFile(shop, fileKey, *bytes, kind, fileMeta);
                            co_await std::move(writing);
                        }
                        const QString secondKey = apiPath.isEmpty() ? QString() : OfflineDeviceGateway::fileKey(apiPath);
                        if (!secondKey.isEmpty() && secondKey != fileKey) {
                            auto aliasing = store->aliasFile(shop, secondKey, fileKey);
                            const bool aliased = co_await std::move(aliasing);
                            if (!aliased) {
                                auto writing = store->putFile(shop, secondKey, *bytes, kind, fileMeta);
                                co_await std::move(writing);
                            }
                        }
                    }
                } catch (const ApiException &error) {
                    if (isNetworkError(error)) {
                        _phase = SyncPhase::waitingNetwork;
                        co_return;
                    }
                } catch (...) {
                    if (ApiClient::isNetworkFailure(std::current_exception())) {
                        _phase = SyncPhase::waitingNetwork;
                        co_return;
                    }
                    // Any other failure skips this file; the next pass tries again.
                }
            }
            if (!incremental)
                _entry(key).fetched += 1;
            _progressChanged();
        }

        const QString next = textOf(member(answer, "next_cursor"));
        const bool more = isTrue(member(answer, "has_more")) && !next.isEmpty();
        cursor = more ? std::optional<QString>(next) : std::nullopt;
        Json values = pageState(cursor ? Json(cursor->toStdString()) : Json(), _entry(key), more, incremental,
                                serverTime);
        {
            auto saving = store->saveSyncState(shop, key, std::move(values));
            co_await std::move(saving);
        }
        _lastNotifyMs = Clock::instance().nowMs();
        _notify();
        if (!more) {
            SyncProgress &p = _entry(key);
            p.done = true;
            p.total = std::max(p.total, p.fetched);
            _notify();
            co_return;
        }
    }
}

QCoro::Task<std::optional<QByteArray>> SyncEngine::_download(QString url, QString apiPath)
{
    if (!apiPath.isEmpty()) {
        QString path = apiPath;
        if (path.startsWith(QLatin1String("/api/mobile")))
            path = path.mid(11);
        auto [plain, query] = splitQuery(path);
        try {
            auto fetching = _api.getBytes(plain, query);
            QByteArray bytes = co_await std::move(fetching);
            co_return bytes;
        } catch (const ApiException &error) {
            if (isNetworkError(error))
                throw;
            // Another refusal: the URL may still serve.
        }
    }
    if (url.startsWith(QLatin1String("http"))) {
        if (url.startsWith(_api.baseUrl())) {
            auto [plain, query] = splitQuery(url.mid(_api.baseUrl().size()));
            if (!plain.startsWith(QLatin1Char('/')))
                plain.prepend(QLatin1Char('/'));
            auto fetching = _api.getBytes(plain, query);
            QByteArray bytes = co_await std::move(fetching);
            co_return bytes;
        }
        auto fetching = _directGet(QUrl(url));
        co_return co_await std::move(fetching);
    }
    auto [plain, query] = splitQuery(url.startsWith(QLatin1Char('/')) ? url : QLatin1Char('/') + url);
    auto fetching = _api.getBytes(plain, query);
    QByteArray bytes = co_await std::move(fetching);
    co_return bytes;
}

QCoro::Task<std::optional<QByteArray>> SyncEngine::_directGet(QUrl url)
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "*/*");
    // The token goes only over https to the server's own host (or a subdomain of it).
    if (mayCarryToken(url, _serverHost) && _api.token()) {
        request.setRawHeader("Authorization", "Bearer " + _api.token()->toUtf8());
        for (const auto &header : AppPresence::headers())
            request.setRawHeader(header.first, header.second);
    }
    QNetworkReply *reply = _network.get(request);
    auto exchanging = awaitExchange(reply, ExchangeLimits(kDirectDownloadLimit));
    const ApiRawResponse response = co_await std::move(exchanging);
    if (response.statusCode >= 400)
        co_return std::nullopt;
    co_return response.body;
}

QCoro::Task<void> SyncEngine::loadState()
{
    _progress.clear();
    std::shared_ptr<SqliteOfflineStore> store = _store ? _store() : nullptr;
    const qint64 shop = _company ? _company() : 0;
    if (store) {
        for (const QString &key : OfflineEntity::allKeys()) {
            auto reading = store->syncState(shop, key);
            std::optional<Json> state = co_await std::move(reading);
            const Json saved = state.value_or(Json::object());
            SyncProgress &p = _entry(key);
            p.total = intOf(member(saved, "total")).value_or(0);
            p.fetched = intOf(member(saved, "fetched")).value_or(0);
            p.done = intOf(member(saved, "done")) == 1;
            p.error.reset();
            moveForward(_lastFullAt, localTimeOf(member(saved, "last_full_at")));
            moveForward(_lastIncrementalAt, localTimeOf(member(saved, "last_incremental_at")));
            if (key == OfflineEntity::attachments()) {
                auto counting = store->filesCount(shop);
                const qint64 files = co_await std::move(counting);
                _entry(key).fetched = std::max(_entry(key).fetched, files);
            } else {
                auto counting = store->countEntities(key, shop);
                const qint64 count = co_await std::move(counting);
                SyncProgress &after = _entry(key);
                after.fetched = std::max(after.fetched, count);
                if (after.done)
                    after.total = std::max(after.total, count);
            }
        }
    }
    if (_phase == SyncPhase::idle && isFullSyncDone())
        _phase = SyncPhase::done;
    _notify();
}

} // namespace pv
