#include "offline/store/sqlite_offline_store.h"
#include "core/process/process_state.h"

#include "core/async_failure_log.h"
#include "offline/store/sqlite_step_fault.h"

#include "offline/crypto/offline_crypto.h"
#include "offline/store/offline_store.h"
#include "offline/store/offline_values.h"
#include "offline/store/sealed_rows.h"
#include "offline/store/sqlite_json_binding.h"
#include "core/json/json_bounds.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace pv {

using offline::intOf;
using offline::localNowText;

namespace {

QString &baseFolderSlot()
{
    static QString folder;
    return folder;
}

constexpr const char *kSchema[] = {
    "CREATE TABLE entities (entity TEXT NOT NULL, shop_id INTEGER NOT NULL, id INTEGER NOT NULL, "
    "updated_at TEXT, sort_key TEXT, type_key TEXT, blob BLOB NOT NULL, PRIMARY KEY (entity, shop_id, id))",
    "CREATE TABLE kv (shop_id INTEGER NOT NULL, key TEXT NOT NULL, updated_at TEXT, blob BLOB NOT NULL, "
    "PRIMARY KEY (shop_id, key))",
    "CREATE TABLE files (shop_id INTEGER NOT NULL, key TEXT NOT NULL, entity TEXT, entity_id INTEGER, kind TEXT, "
    "size INTEGER, sha1 TEXT, path TEXT NOT NULL, updated_at TEXT, downloaded_at TEXT, PRIMARY KEY (shop_id, key))",
    "CREATE TABLE sync_state (shop_id INTEGER NOT NULL, entity TEXT NOT NULL, cursor INTEGER, updated_since TEXT, "
    "done INTEGER DEFAULT 0, total INTEGER DEFAULT 0, fetched INTEGER DEFAULT 0, last_full_at TEXT, "
    "last_incremental_at TEXT, server_time TEXT, PRIMARY KEY (shop_id, entity))",
    "CREATE TABLE ops (client_uuid TEXT PRIMARY KEY, shop_id INTEGER NOT NULL, user_id INTEGER, seq INTEGER NOT NULL, "
    "entity TEXT NOT NULL, kind TEXT NOT NULL, local_id INTEGER, server_id INTEGER, base_updated_at TEXT, "
    "provisional_number TEXT, status TEXT NOT NULL, payload BLOB NOT NULL, result BLOB, message TEXT, "
    "created_at TEXT NOT NULL, sent_at TEXT, attempts INTEGER DEFAULT 0)",
    "CREATE TABLE sync_log (id INTEGER PRIMARY KEY AUTOINCREMENT, shop_id INTEGER, at TEXT NOT NULL, "
    "level TEXT NOT NULL, kind TEXT, message TEXT NOT NULL, data TEXT)",
    "CREATE INDEX ix_entities_type ON entities (entity, shop_id, type_key)",
    "CREATE INDEX ix_files_entity ON files (shop_id, entity, entity_id)",
};

// Column names callers may give; anything else is refused, so that no caller's
// text ever becomes part of a statement.
const QStringList &syncStateColumns()
{
    static const QStringList columns{"cursor", "updated_since", "done", "total", "fetched",
                                     "last_full_at", "last_incremental_at", "server_time"};
    return columns;
}

const QStringList &opColumns()
{
    static const QStringList columns{"client_uuid", "shop_id", "user_id", "seq", "entity", "kind", "local_id",
                                     "server_id", "base_updated_at", "provisional_number", "status",
                                     "message", "created_at", "sent_at", "attempts"};
    return columns;
}

void checkColumn(const QStringList &allowed, const QString &name)
{
    if (!allowed.contains(name))
        throw OfflineStoreError("colonne inconnue : " + name.toStdString());
}

void bindText(SQLite::Statement &statement, int index, const QString &text)
{
    statement.bind(index, text.toStdString());
}

void bindOptionalText(SQLite::Statement &statement, int index, const std::optional<QString> &text)
{
    if (text)
        bindText(statement, index, *text);
    else
        statement.bind(index);
}

void bindBlob(SQLite::Statement &statement, int index, const QByteArray &blob)
{
    statement.bind(index, blob.constData(), int(blob.size()));
}

QByteArray blobOf(const SQLite::Column &column)
{
    return QByteArray(static_cast<const char *>(column.getBlob()), column.getBytes());
}

Json jsonOf(const SQLite::Column &column)
{
    switch (column.getType()) {
    case SQLITE_INTEGER:
        return Json(static_cast<qint64>(column.getInt64()));
    case SQLITE_FLOAT:
        return Json(column.getDouble());
    case SQLITE_TEXT:
        return Json(column.getString());
    case SQLITE_BLOB:
        return Json(column.getString());
    default:
        return Json();
    }
}

Json rowOf(SQLite::Statement &statement)
{
    Json row = Json::object();
    for (int i = 0; i < statement.getColumnCount(); ++i)
        row[statement.getColumnName(i)] = jsonOf(statement.getColumn(i));
    return row;
}

std::string text(const QString &value)
{
    return value.toStdString();
}

// Wraps SQLite's failures so that callers meet one error type with a plain message.
template<typename Fn>
auto guarded(Fn &&fn) -> decltype(fn())
{
    try {
        return fn();
    } catch (const SQLite::Exception &error) {
        throw OfflineStoreError(std::string("base hors ligne : ") + error.what());
    }
}

void ensureFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        throw OfflineStoreError("dossier hors ligne impossible à créer");
}

} // namespace

// ---- Opening -----------------------------------------------------------------------

QString SqliteOfflineStore::baseFolder()
{
    if (!baseFolderSlot().isEmpty())
        return baseFolderSlot();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void SqliteOfflineStore::setBaseFolder(const QString &folder)
{
    baseFolderSlot() = folder;
}

QString SqliteOfflineStore::userFolder(qint64 userId)
{
    return baseFolder() + QStringLiteral("/offline/") + QString::number(userId);
}

QString SqliteOfflineStore::databasePath(qint64 userId)
{
    return userFolder(userId) + QStringLiteral("/pelvaro_offline.db");
}

SqliteOfflineStore::SqliteOfflineStore(qint64 userId, std::unique_ptr<SQLite::Database> db, QString filesFolder)
    : _userId(userId), _db(std::move(db)), _filesFolder(std::move(filesFolder)), _owner(QThread::currentThread())
{
    SqliteStepFault::attach(_db->getHandle());
}

SqliteOfflineStore::~SqliteOfflineStore()
{
    _waitForCheckpoint();
    if (_db)
        SqliteStepFault::detach(_db->getHandle());
}

QCoro::Task<std::shared_ptr<SqliteOfflineStore>> SqliteOfflineStore::openDb(qint64 userId)
{
    const QString folder = userFolder(userId);
    ensureFolder(folder);
    std::unique_ptr<SQLite::Database> db = guarded([&] {
        auto database = std::make_unique<SQLite::Database>(text(databasePath(userId)),
                                                           SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        database->setBusyTimeout(5000);
        // The first statement that reads the file meets a garbage or foreign file.
        database->exec("PRAGMA journal_mode=WAL");
        // Commits of synchronised data do not wait for the disk: a crash of
        // the process still loses nothing, a power cut at most the last pages,
        // which the next synchronisation fetches again. Writes of the queue
        // stay fully durable (see DurableWrites).
        database->exec("PRAGMA synchronous=NORMAL");
        const bool created = !database->tableExists("entities");
        if (created) {
            // A database that holds other tables belongs to someone else:
            // never mix our tables into it.
            SQLite::Statement tables(*database, "SELECT COUNT(*) FROM sqlite_master");
            if (tables.executeStep() && tables.getColumn(0).getInt64() > 0)
                throw OfflineStoreError("base hors ligne inconnue");
            SQLite::Transaction transaction(*database);
            for (const char *statement : kSchema)
                database->exec(statement);
            database->exec("PRAGMA user_version = 1");
            transaction.commit();
        } else {
            if (database->execAndGet("PRAGMA user_version").getInt() != 1)
                throw OfflineStoreError("version de base hors ligne inconnue");
            // A truncated or damaged file must be found now, not halfway
            // through a synchronisation.
            const std::string check = database->execAndGet("PRAGMA quick_check(1)").getString();
            if (check != "ok")
                throw OfflineStoreError("base hors ligne endommagée");
        }
        try {
            database->exec("CREATE INDEX IF NOT EXISTS ix_entities_sort ON entities (entity, shop_id, sort_key, id)");
        } catch (const SQLite::Exception &) {
            // Only speeds up ordered reads.
        }
        return database;
    });
    const QString files = folder + QStringLiteral("/files");
    ensureFolder(files);
    std::shared_ptr<SqliteOfflineStore> store(new SqliteOfflineStore(userId, std::move(db), files));
    store->_installCheckpoints();
    auto checking = store->_checkKey();
    co_await std::move(checking);
    co_return store;
}

// Folding the journal back into the database waits for the disk: it runs on
// a worker, on a connection of its own that does nothing else, so that the
// event loop never waits for it. The store's own connection stays the only one
// that reads or writes rows.
void SqliteOfflineStore::_installCheckpoints()
{
    sqlite3 *handle = _db->getHandle();
    sqlite3_wal_autocheckpoint(handle, 0);
    sqlite3_wal_hook(
        handle,
        [](void *self, sqlite3 *, const char *, int frames) -> int {
            static_cast<SqliteOfflineStore *>(self)->_walGrew(frames);
            return SQLITE_OK;
        },
        this);
}

void SqliteOfflineStore::_walGrew(int frames)
{
    if (frames < kCheckpointFrames || (_checkpoint.isValid() && !_checkpoint.isFinished()))
        return;
    const std::string path = text(databasePath(_userId));
    _checkpoint = QtConcurrent::run([path] {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 1000);
            // The connection learns that the file is in WAL mode on its first read.
            sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        sqlite3_close(db);
    });
}

void SqliteOfflineStore::_waitForCheckpoint()
{
    if (_checkpoint.isValid())
        _checkpoint.waitForFinished();
}

QCoro::Task<void> SqliteOfflineStore::_checkKey()
{
    try {
        auto keying = OfflineCrypto::key();
        co_await std::move(keying);
    } catch (...) {
        _health = OfflineStoreHealth::keyUnavailable;
        co_return;
    }
    std::optional<QByteArray> blob = guarded([&]() -> std::optional<QByteArray> {
        SQLite::Statement query(_database(), "SELECT blob FROM kv WHERE shop_id = 0 AND key = ?");
        query.bind(1, std::string(kKeyCheckKey));
        if (!query.executeStep())
            return std::nullopt;
        return blobOf(query.getColumn(0));
    });
    if (blob) {
        try {
            auto decrypting = OfflineCrypto::decryptJson(*blob);
            co_await std::move(decrypting);
        } catch (...) {
            _health = OfflineStoreHealth::foreignKey;
        }
        co_return;
    }
    // A database that holds values but no check was written by an older
    // build: one of its values tells the same.
    std::optional<QByteArray> sample = guarded([&]() -> std::optional<QByteArray> {
        SQLite::Statement query(_database(), "SELECT blob FROM entities LIMIT 1");
        if (!query.executeStep())
            return std::nullopt;
        return blobOf(query.getColumn(0));
    });
    if (sample) {
        bool opens = true;
        try {
            auto decrypting = OfflineCrypto::decryptBytes(*sample);
            co_await std::move(decrypting);
        } catch (...) {
            opens = false;
        }
        if (!opens) {
            _health = OfflineStoreHealth::foreignKey;
            co_return;
        }
    }
    if (OfflineCrypto::canPersist()) {
        auto writing = putKv(0, QString::fromLatin1(kKeyCheckKey), Json{{"v", 1}});
        co_await std::move(writing);
    }
}

QCoro::Task<void> SqliteOfflineStore::_requireWritable()
{
    if (_health == OfflineStoreHealth::foreignKey)
        throw OfflineStoreError("base hors ligne chiffrée avec une autre clé");
    // A value written under a key that the keychain did not keep could never
    // be read back after a restart: refuse it rather than lose it later.
    auto checking = OfflineCrypto::requirePersistentKey();
    co_await std::move(checking);
}

SQLite::Database &SqliteOfflineStore::_database()
{
    if (!_db)
        throw OfflineStoreError("base hors ligne fermée");
    if (QThread::currentThread() != _owner)
        throw OfflineStoreError("base hors ligne utilisée hors de son fil");
    return *_db;
}

QCoro::Task<void> SqliteOfflineStore::close()
{
    _cache.clear();
    if (_checkpoint.isValid() && !_checkpoint.isFinished()) {
        QFuture<void> running = _checkpoint;
        co_await running;
    }
    if (_db)
        SqliteStepFault::detach(_db->getHandle());
    try {
        _db.reset();
    } catch (...) {
        // Closing never fails the caller.
    }
    co_return;
}

void SqliteOfflineStore::trimMemory()
{
    _cache.clear();
}

bool SqliteOfflineStore::isCached(const QString &entity, qint64 shopId) const
{
    return _cache.count({entity, shopId}) > 0;
}

void SqliteOfflineStore::_dropCache(const QString &entity, qint64 shopId)
{
    _cache.erase({entity, shopId});
}

// ---- Records -------------------------------------------------------------------------

QCoro::Task<SealedRows> SqliteOfflineStore::sealEntities(QString entity, qint64 shopId, std::vector<Json> records)
{
    std::vector<Json> kept;
    kept.reserve(records.size());
    for (Json &record : records) {
        if (record.is_object() && intOf(record.value("id", Json())))
            kept.push_back(std::move(record));
    }
    SealedRows rows;
    rows.entity = entity;
    rows.shopId = shopId;
    if (kept.empty())
        co_return rows;
    {
        auto checking = _requireWritable();
        co_await std::move(checking);
    }
    {
        auto keying = OfflineCrypto::key();
        const QByteArray key = co_await std::move(keying);
        // Writing out, encrypting and keying a page is one worker job; the
        // event loop keeps only the transaction that stores it.
        if (kept.size() < size_t(OfflineCrypto::kWorkerBatch)) {
            rows = sealRows(entity, key, std::move(kept));
        } else {
            QFuture<SealedRows> job = QtConcurrent::run(
                [entity, key, values = std::move(kept)]() mutable { return sealRows(entity, key, std::move(values)); });
            rows = co_await job;
        }
    }
    rows.shopId = shopId;
    rows.rethrow();
    co_return rows;
}

void SqliteOfflineStore::entitiesWritten(const QString &entity, qint64 shopId)
{
    _dropCache(entity, shopId);
}

QCoro::Task<int> SqliteOfflineStore::putEntities(QString entity, qint64 shopId, std::vector<Json> records)
{
    if (records.empty())
        co_return 0;
    auto sealing = sealEntities(entity, shopId, std::move(records));
    const SealedRows rows = co_await std::move(sealing);
    if (rows.rows.empty())
        co_return 0;
    guarded([&] {
        SQLite::Database &db = _database();
        SQLite::Transaction transaction(db);
        SQLite::Statement insert(db, kInsertSealedRowSql);
        insertSealedRows(insert, rows);
        transaction.commit();
    });
    _dropCache(entity, shopId);
    co_return int(rows.rows.size());
}

QCoro::Task<void> SqliteOfflineStore::deleteEntities(QString entity, qint64 shopId, QList<qint64> ids)
{
    if (ids.isEmpty())
        co_return;
    guarded([&] {
        SQLite::Database &db = _database();
        SQLite::Transaction transaction(db);
        for (qsizetype start = 0; start < ids.size(); start += kDeleteChunk) {
            const qsizetype count = std::min(kDeleteChunk, ids.size() - start);
            QStringList marks(count, QStringLiteral("?"));
            SQLite::Statement remove(db, text(QStringLiteral("DELETE FROM entities WHERE entity = ? AND shop_id = ? "
                                                             "AND id IN (%1)").arg(marks.join(','))));
            bindText(remove, 1, entity);
            remove.bind(2, static_cast<int64_t>(shopId));
            for (qsizetype i = 0; i < count; ++i)
                remove.bind(int(i) + 3, static_cast<int64_t>(ids[start + i]));
            remove.exec();
        }
        transaction.commit();
    });
    _dropCache(entity, shopId);
}

QCoro::Task<std::optional<Json>> SqliteOfflineStore::getEntity(QString entity, qint64 shopId, qint64 id)
{
    if (const auto found = _cache.find({entity, shopId}); found != _cache.end()) {
        OfflineRecords list = found->second;
        for (const Json &record : *list) {
            if (intOf(record.value("id", Json())) == id)
                co_return record;
        }
        co_return std::nullopt;
    }
    std::optional<QByteArray> blob = guarded([&]() -> std::optional<QByteArray> {
        SQLite::Statement query(_database(), "SELECT blob FROM entities WHERE entity = ? AND shop_id = ? AND id = ? "
                                             "LIMIT 1");
        bindText(query, 1, entity);
        query.bind(2, static_cast<int64_t>(shopId));
        query.bind(3, static_cast<int64_t>(id));
        if (!query.executeStep())
            return std::nullopt;
        return blobOf(query.getColumn(0));
    });
    if (!blob)
        co_return std::nullopt;
    auto decrypting = OfflineCrypto::decryptJson(*blob);
    Json value = co_await std::move(decrypting);
    if (!value.is_object())
        co_return std::nullopt;
    co_return value;
}

QCoro::Task<OfflineRecords> SqliteOfflineStore::allEntities(QString entity, qint64 shopId)
{
    if (const auto found = _cache.find({entity, shopId}); found != _cache.end()) {
        // A copy: QCoro's return_value moves from a non-const lvalue.
        OfflineRecords cached = found->second;
        co_return cached;
    }
    QList<QByteArray> blobs = guarded([&] {
        QList<QByteArray> out;
        SQLite::Statement query(_database(), "SELECT blob FROM entities WHERE entity = ? AND shop_id = ? "
                                             "ORDER BY sort_key DESC, id DESC");
        bindText(query, 1, entity);
        query.bind(2, static_cast<int64_t>(shopId));
        while (query.executeStep())
            out.append(blobOf(query.getColumn(0)));
        return out;
    });
    auto records = std::make_shared<std::vector<Json>>();
    records->reserve(size_t(blobs.size()));
    for (qsizetype start = 0; start < blobs.size(); start += kDecryptSlice) {
        QList<QByteArray> slice = blobs.mid(start, kDecryptSlice);
        auto decrypting = OfflineCrypto::decryptJsonBatch(std::move(slice));
        std::vector<std::optional<Json>> values = co_await std::move(decrypting);
        for (std::optional<Json> &value : values) {
            if (value && value->is_object())
                records->push_back(std::move(*value));
        }
    }
    OfflineRecords shared = records;
    if (qsizetype(records->size()) <= kMemoryCacheLimit && _db)
        _cache[{entity, shopId}] = shared;
    co_return shared;
}

QCoro::Task<qint64> SqliteOfflineStore::countEntities(QString entity, qint64 shopId)
{
    co_return guarded([&]() -> qint64 {
        SQLite::Statement query(_database(), "SELECT COUNT(*) c FROM entities WHERE entity = ? AND shop_id = ?");
        bindText(query, 1, entity);
        query.bind(2, static_cast<int64_t>(shopId));
        return query.executeStep() ? query.getColumn(0).getInt64() : 0;
    });
}

QCoro::Task<QSet<qint64>> SqliteOfflineStore::entityIds(QString entity, qint64 shopId)
{
    co_return guarded([&] {
        QSet<qint64> ids;
        SQLite::Statement query(_database(), "SELECT id FROM entities WHERE entity = ? AND shop_id = ?");
        bindText(query, 1, entity);
        query.bind(2, static_cast<int64_t>(shopId));
        while (query.executeStep())
            ids.insert(query.getColumn(0).getInt64());
        return ids;
    });
}

// ---- Cached answers ---------------------------------------------------------------------

QCoro::Task<std::optional<Json>> SqliteOfflineStore::getKv(qint64 shopId, QString key)
{
    std::optional<QByteArray> blob = guarded([&]() -> std::optional<QByteArray> {
        SQLite::Statement query(_database(), "SELECT blob FROM kv WHERE shop_id = ? AND key = ?");
        query.bind(1, static_cast<int64_t>(shopId));
        bindText(query, 2, key);
        if (!query.executeStep())
            return std::nullopt;
        return blobOf(query.getColumn(0));
    });
    if (!blob)
        co_return std::nullopt;
    try {
        auto decrypting = OfflineCrypto::decryptJson(*blob);
        Json value = co_await std::move(decrypting);
        co_return value;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<void> SqliteOfflineStore::putKv(qint64 shopId, QString key, Json value)
{
    {
        auto checking = _requireWritable();
        co_await std::move(checking);
    }
    auto encrypting = OfflineCrypto::encryptJson(std::move(value));
    const QByteArray blob = co_await std::move(encrypting);
    guarded([&] {
        SQLite::Statement insert(_database(), "INSERT OR REPLACE INTO kv (shop_id, key, updated_at, blob) "
                                              "VALUES (?, ?, ?, ?)");
        insert.bind(1, static_cast<int64_t>(shopId));
        bindText(insert, 2, key);
        bindText(insert, 3, localNowText());
        bindBlob(insert, 4, blob);
        insert.exec();
    });
}

// ---- Sync state -------------------------------------------------------------------------

QCoro::Task<std::optional<Json>> SqliteOfflineStore::syncState(qint64 shopId, QString entity)
{
    co_return guarded([&]() -> std::optional<Json> {
        SQLite::Statement query(_database(), "SELECT * FROM sync_state WHERE shop_id = ? AND entity = ?");
        query.bind(1, static_cast<int64_t>(shopId));
        bindText(query, 2, entity);
        if (!query.executeStep())
            return std::nullopt;
        return rowOf(query);
    });
}

QCoro::Task<void> SqliteOfflineStore::saveSyncState(qint64 shopId, QString entity, Json values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        checkColumn(syncStateColumns(), QString::fromStdString(it.key()));
    auto reading = syncState(shopId, entity);
    std::optional<Json> existing = co_await std::move(reading);
    Json row = existing ? std::move(*existing) : Json::object();
    for (auto it = values.begin(); it != values.end(); ++it)
        row[it.key()] = it.value();
    row["shop_id"] = shopId;
    row["entity"] = entity.toStdString();
    guarded([&] {
        QStringList names;
        for (auto it = row.begin(); it != row.end(); ++it) {
            const QString name = QString::fromStdString(it.key());
            if (name != QLatin1String("shop_id") && name != QLatin1String("entity"))
                checkColumn(syncStateColumns(), name);
            names << name;
        }
        QStringList marks(names.size(), QStringLiteral("?"));
        SQLite::Statement insert(_database(), text(QStringLiteral("INSERT OR REPLACE INTO sync_state (%1) VALUES (%2)")
                                                       .arg(names.join(", "), marks.join(", "))));
        int index = 1;
        for (auto it = row.begin(); it != row.end(); ++it)
            bindJson(insert, index++, it.value());
        insert.exec();
    });
}

// ---- Files --------------------------------------------------------------------------------

QString SqliteOfflineStore::filePathFor(qint64 shopId, const QString &key) const
{
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
    return _filesFolder + QLatin1Char('/') + QString::number(shopId) + QLatin1Char('/') + hash.left(2)
           + QLatin1Char('/') + hash + QStringLiteral(".bin");
}

QCoro::Task<void> SqliteOfflineStore::putFile(qint64 shopId, QString key, QByteArray bytes, QString kind,
                                              OfflineFileMeta meta)
{
    {
        auto checking = _requireWritable();
        co_await std::move(checking);
    }
    const qint64 size = bytes.size();
    auto encrypting = OfflineCrypto::encryptBytes(std::move(bytes));
    const QByteArray blob = co_await std::move(encrypting);
    const QString path = filePathFor(shopId, key);
    ensureFolder(QFileInfo(path).absolutePath());
    // Written beside and renamed over, so that a crash leaves either the old
    // file or the new one, never half of one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(blob) != blob.size() || !file.commit())
        throw OfflineStoreError("fichier hors ligne impossible à écrire");
    guarded([&] {
        SQLite::Statement insert(_database(), "INSERT OR REPLACE INTO files (shop_id, key, entity, entity_id, kind, "
                                              "size, sha1, path, updated_at, downloaded_at) VALUES (?, ?, ?, ?, ?, ?, "
                                              "?, ?, ?, ?)");
        insert.bind(1, static_cast<int64_t>(shopId));
        bindText(insert, 2, key);
        bindOptionalText(insert, 3, meta.entity);
        if (meta.entityId)
            insert.bind(4, static_cast<int64_t>(*meta.entityId));
        else
            insert.bind(4);
        bindText(insert, 5, kind);
        insert.bind(6, static_cast<int64_t>(size));
        bindOptionalText(insert, 7, meta.sha1Hex);
        bindText(insert, 8, path);
        bindOptionalText(insert, 9, meta.updatedAt);
        bindText(insert, 10, localNowText());
        insert.exec();
    });
}

QCoro::Task<bool> SqliteOfflineStore::aliasFile(qint64 shopId, QString aliasKey, QString existingKey)
{
    co_return guarded([&] {
        SQLite::Statement copy(_database(), "INSERT OR REPLACE INTO files (shop_id, key, entity, entity_id, kind, size, "
                                            "sha1, path, updated_at, downloaded_at) SELECT shop_id, ?, entity, "
                                            "entity_id, kind, size, sha1, path, updated_at, ? FROM files WHERE "
                                            "shop_id = ? AND key = ?");
        bindText(copy, 1, aliasKey);
        bindText(copy, 2, localNowText());
        copy.bind(3, static_cast<int64_t>(shopId));
        bindText(copy, 4, existingKey);
        return copy.exec() > 0;
    });
}

QCoro::Task<std::optional<Json>> SqliteOfflineStore::fileMeta(qint64 shopId, QString key)
{
    co_return guarded([&]() -> std::optional<Json> {
        SQLite::Statement query(_database(), "SELECT * FROM files WHERE shop_id = ? AND key = ?");
        query.bind(1, static_cast<int64_t>(shopId));
        bindText(query, 2, key);
        if (!query.executeStep())
            return std::nullopt;
        return rowOf(query);
    });
}

QCoro::Task<std::optional<QByteArray>> SqliteOfflineStore::getFile(qint64 shopId, QString key)
{
    std::optional<Json> meta;
    try {
        auto reading = fileMeta(shopId, key);
        meta = co_await std::move(reading);
    } catch (...) {
        co_return std::nullopt;
    }
    if (!meta)
        co_return std::nullopt;
    QFile file(QString::fromStdString((*meta)["path"].get<std::string>()));
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    QByteArray blob = file.readAll();
    file.close();
    try {
        auto decrypting = OfflineCrypto::decryptBytes(std::move(blob));
        QByteArray bytes = co_await std::move(decrypting);
        co_return bytes;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::vector<Json>> SqliteOfflineStore::filesOf(qint64 shopId, QString entity, qint64 entityId)
{
    co_return guarded([&] {
        std::vector<Json> rows;
        SQLite::Statement query(_database(), "SELECT * FROM files WHERE shop_id = ? AND entity = ? AND entity_id = ?");
        query.bind(1, static_cast<int64_t>(shopId));
        bindText(query, 2, entity);
        query.bind(3, static_cast<int64_t>(entityId));
        while (query.executeStep())
            rows.push_back(rowOf(query));
        return rows;
    });
}

QCoro::Task<qint64> SqliteOfflineStore::filesCount(qint64 shopId)
{
    co_return guarded([&]() -> qint64 {
        SQLite::Statement query(_database(), "SELECT COUNT(*) FROM files WHERE shop_id = ?");
        query.bind(1, static_cast<int64_t>(shopId));
        return query.executeStep() ? query.getColumn(0).getInt64() : 0;
    });
}

QCoro::Task<qint64> SqliteOfflineStore::filesBytes(qint64 shopId)
{
    co_return guarded([&]() -> qint64 {
        SQLite::Statement query(_database(), "SELECT COALESCE(SUM(size),0) s FROM (SELECT DISTINCT path, size FROM "
                                             "files WHERE shop_id = ?)");
        query.bind(1, static_cast<int64_t>(shopId));
        return query.executeStep() ? query.getColumn(0).getInt64() : 0;
    });
}

QCoro::Task<qint64> SqliteOfflineStore::dbBytes()
{
    const QFileInfo info(databasePath(_userId));
    co_return info.exists() ? info.size() : 0;
}

QCoro::Task<void> SqliteOfflineStore::wipeFiles(qint64 shopId)
{
    guarded([&] {
        SQLite::Statement remove(_database(), "DELETE FROM files WHERE shop_id = ?");
        remove.bind(1, static_cast<int64_t>(shopId));
        remove.exec();
    });
    QDir(_filesFolder + QLatin1Char('/') + QString::number(shopId)).removeRecursively();
    co_return;
}

// ---- Queue -----------------------------------------------------------------------------------

namespace {

// An offline write must survive a power cut once the user was told it is
// kept: its commit waits for the disk.
class DurableWrites
{
public:
    explicit DurableWrites(SQLite::Database &db) : _db(db) { _db.exec("PRAGMA synchronous=FULL"); }
    ~DurableWrites()
    {
        try {
            _db.exec("PRAGMA synchronous=NORMAL");
        } catch (...) {
            pv::log::asyncFailure(QStringLiteral("sqlite_offline_store: back to synchronous=NORMAL"));
        }
    }

private:
    SQLite::Database &_db;
};

} // namespace

QCoro::Task<void> SqliteOfflineStore::insertOp(Json row, Json payload)
{
    if (!row.is_object())
        throw OfflineStoreError("opération invalide");
    for (auto it = row.begin(); it != row.end(); ++it)
        checkColumn(opColumns(), QString::fromStdString(it.key()));
    {
        auto checking = _requireWritable();
        co_await std::move(checking);
    }
    auto encrypting = OfflineCrypto::encryptJson(std::move(payload));
    const QByteArray blob = co_await std::move(encrypting);
    guarded([&] {
        QStringList names;
        for (auto it = row.begin(); it != row.end(); ++it)
            names << QString::fromStdString(it.key());
        names << QStringLiteral("payload");
        QStringList marks(names.size(), QStringLiteral("?"));
        DurableWrites durable(_database());
        SQLite::Statement insert(_database(), text(QStringLiteral("INSERT OR REPLACE INTO ops (%1) VALUES (%2)")
                                                       .arg(names.join(", "), marks.join(", "))));
        int index = 1;
        for (auto it = row.begin(); it != row.end(); ++it)
            bindJson(insert, index++, it.value());
        bindBlob(insert, index, blob);
        insert.exec();
    });
}

QCoro::Task<qint64> SqliteOfflineStore::nextOpSeq()
{
    co_return guarded([&]() -> qint64 {
        SQLite::Statement query(_database(), "SELECT COALESCE(MAX(seq), 0) FROM ops");
        return (query.executeStep() ? query.getColumn(0).getInt64() : 0) + 1;
    });
}

QCoro::Task<void> SqliteOfflineStore::updateOp(QString clientUuid, Json values, std::optional<Json> result)
{
    if (!values.is_object())
        values = Json::object();
    for (auto it = values.begin(); it != values.end(); ++it)
        checkColumn(opColumns(), QString::fromStdString(it.key()));
    std::optional<QByteArray> resultBlob;
    if (result) {
        auto checking = _requireWritable();
        co_await std::move(checking);
        auto encrypting = OfflineCrypto::encryptJson(*result);
        resultBlob = co_await std::move(encrypting);
    }
    if (values.empty() && !resultBlob)
        co_return;
    guarded([&] {
        QStringList sets;
        for (auto it = values.begin(); it != values.end(); ++it)
            sets << QString::fromStdString(it.key()) + QStringLiteral(" = ?");
        if (resultBlob)
            sets << QStringLiteral("result = ?");
        DurableWrites durable(_database());
        SQLite::Statement update(_database(), text(QStringLiteral("UPDATE ops SET %1 WHERE client_uuid = ?")
                                                       .arg(sets.join(", "))));
        int index = 1;
        for (auto it = values.begin(); it != values.end(); ++it)
            bindJson(update, index++, it.value());
        if (resultBlob)
            bindBlob(update, index++, *resultBlob);
        bindText(update, index, clientUuid);
        update.exec();
    });
}

QCoro::Task<std::vector<Json>> SqliteOfflineStore::ops(qint64 shopId)
{
    std::vector<Json> rows;
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> blobs;
    guarded([&] {
        SQLite::Statement query(_database(), "SELECT * FROM ops WHERE shop_id = ? ORDER BY seq ASC");
        query.bind(1, static_cast<int64_t>(shopId));
        while (query.executeStep()) {
            Json row = Json::object();
            QByteArray payload;
            std::optional<QByteArray> result;
            for (int i = 0; i < query.getColumnCount(); ++i) {
                const std::string name = query.getColumnName(i);
                const SQLite::Column column = query.getColumn(i);
                if (name == "payload")
                    payload = blobOf(column);
                else if (name == "result")
                    result = column.isNull() ? std::nullopt : std::optional<QByteArray>(blobOf(column));
                else
                    row[name] = jsonOf(column);
            }
            rows.push_back(std::move(row));
            blobs.emplace_back(std::move(payload), std::move(result));
        }
    });
    for (size_t i = 0; i < rows.size(); ++i) {
        Json payload;
        try {
            auto decrypting = OfflineCrypto::decryptJson(blobs[i].first);
            payload = co_await std::move(decrypting);
        } catch (...) {
            payload = Json();
        }
        rows[i]["payload"] = std::move(payload);
        Json result;
        if (blobs[i].second) {
            try {
                auto decrypting = OfflineCrypto::decryptJson(*blobs[i].second);
                result = co_await std::move(decrypting);
            } catch (...) {
                result = Json();
            }
        }
        rows[i]["result"] = std::move(result);
    }
    co_return rows;
}

QCoro::Task<void> SqliteOfflineStore::deleteOp(QString clientUuid)
{
    guarded([&] {
        DurableWrites durable(_database());
        SQLite::Statement remove(_database(), "DELETE FROM ops WHERE client_uuid = ?");
        bindText(remove, 1, clientUuid);
        remove.exec();
    });
    co_return;
}

QCoro::Task<qint64> SqliteOfflineStore::opsCount(qint64 shopId)
{
    co_return guarded([&]() -> qint64 {
        SQLite::Statement query(_database(), "SELECT COUNT(*) FROM ops WHERE shop_id = ? AND status IN ('pending', "
                                             "'sending', 'error', 'conflict')");
        query.bind(1, static_cast<int64_t>(shopId));
        return query.executeStep() ? query.getColumn(0).getInt64() : 0;
    });
}

// ---- Log -------------------------------------------------------------------------------------

QCoro::Task<void> SqliteOfflineStore::log(qint64 shopId, QString level, QString message, std::optional<QString> kind,
                                          std::optional<Json> data)
{
    guarded([&] {
        SQLite::Database &db = _database();
        SQLite::Statement insert(db, "INSERT INTO sync_log (shop_id, at, level, kind, message, data) VALUES (?, ?, ?, "
                                     "?, ?, ?)");
        insert.bind(1, static_cast<int64_t>(shopId));
        bindText(insert, 2, localNowText());
        bindText(insert, 3, level);
        bindOptionalText(insert, 4, kind);
        bindText(insert, 5, message);
        if (data)
            insert.bind(6, data->dump(-1, ' ', false, Json::error_handler_t::replace));
        else
            insert.bind(6);
        insert.exec();
        db.exec("DELETE FROM sync_log WHERE id <= (SELECT MAX(id) FROM sync_log) - 2000");
    });
    co_return;
}

QCoro::Task<std::vector<Json>> SqliteOfflineStore::logs(qint64 shopId, int limit, std::optional<QString> kind)
{
    co_return guarded([&] {
        std::vector<Json> rows;
        SQLite::Statement query(_database(), kind ? "SELECT * FROM sync_log WHERE shop_id = ? AND kind = ? ORDER BY "
                                                    "id DESC LIMIT ?"
                                                  : "SELECT * FROM sync_log WHERE shop_id = ? ORDER BY id DESC LIMIT ?");
        int index = 1;
        query.bind(index++, static_cast<int64_t>(shopId));
        if (kind)
            bindText(query, index++, *kind);
        query.bind(index, limit);
        while (query.executeStep())
            rows.push_back(rowOf(query));
        return rows;
    });
}

QCoro::Task<void> SqliteOfflineStore::wipeShop(qint64 shopId)
{
    guarded([&] {
        SQLite::Database &db = _database();
        SQLite::Transaction transaction(db);
        for (const char *table : {"entities", "kv", "files", "sync_state"}) {
            SQLite::Statement remove(db, std::string("DELETE FROM ") + table + " WHERE shop_id = ?");
            remove.bind(1, static_cast<int64_t>(shopId));
            remove.exec();
        }
        transaction.commit();
    });
    _cache.clear();
    QDir(_filesFolder + QLatin1Char('/') + QString::number(shopId)).removeRecursively();
    try {
        _database().exec("VACUUM");
    } catch (...) {
        // Space is given back at the next wipe.
    }
    co_return;
}

namespace {
const ProcessReset baseFolderReset("SqliteOfflineStore base folder", [] { SqliteOfflineStore::setBaseFolder(QString()); });
} // namespace

} // namespace pv
