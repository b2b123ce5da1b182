#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QSet>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>
#include <vector>

class QThread;

namespace SQLite {
class Database;
}

namespace pv {

struct SealedRows;

// The store cannot serve: its file is damaged, truncated, written by another
// program, or a write was refused. The message never holds stored values.
class OfflineStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Named values of SqliteOfflineStore::putFile.
struct OfflineFileMeta
{
    OfflineFileMeta() {}
    std::optional<QString> entity;
    std::optional<qint64> entityId;
    std::optional<QString> sha1Hex;
    std::optional<QString> updatedAt;

    OfflineFileMeta &withEntity(QString value) { entity = std::move(value); return *this; }
    OfflineFileMeta &withEntityId(qint64 value) { entityId = value; return *this; }
    OfflineFileMeta &withSha1(QString value) { sha1Hex = std::move(value); return *this; }
    OfflineFileMeta &withUpdatedAt(QString value) { updatedAt = std::move(value); return *this; }
};

using OfflineRecords = std::shared_ptr<const std::vector<Json>>;

// What an opened store can do with its values.
enum class OfflineStoreHealth {
    ok,
    // The values were written under another device key: none of them can be
    // read. The store must be wiped before it serves again.
    foreignKey,
    // The device key could not be loaded: nothing can be read or written.
    keyUnavailable,
};

// The encrypted offline database of one user, on SQLite. The connection
// belongs to the event-loop thread; encryption of batches runs on workers.
// Keys, ids, dates, sort keys and sizes are clear; every value is a blob.
class SqliteOfflineStore
{
public:
    static constexpr qsizetype kMemoryCacheLimit = 1500;
    static constexpr qsizetype kDecryptSlice = 400;
    static constexpr qsizetype kDeleteChunk = 500;
    static constexpr int kLogKeep = 2000;
    // A known value kept encrypted under shop 0: tells at open whether the
    // stored values belong to the device key of this run.
    static constexpr const char *kKeyCheckKey = "__offline_key_check";
    // Journal pages after which a checkpoint starts on a worker.
    static constexpr int kCheckpointFrames = 1000;

    ~SqliteOfflineStore();
    SqliteOfflineStore(const SqliteOfflineStore &) = delete;
    SqliteOfflineStore &operator=(const SqliteOfflineStore &) = delete;

    // Opens (and creates) the user's database; throws OfflineStoreError when
    // the file is not a usable database.
    static QCoro::Task<std::shared_ptr<SqliteOfflineStore>> openDb(qint64 userId);

    // The folder that holds every user's offline data; the application's data
    // folder unless set (tests set a temporary one).
    static QString baseFolder();
    static void setBaseFolder(const QString &folder);
    static QString userFolder(qint64 userId);
    static QString databasePath(qint64 userId);

    qint64 userId() const { return _userId; }
    OfflineStoreHealth health() const { return _health; }
    const QString &filesFolder() const { return _filesFolder; }

    QCoro::Task<void> close();
    void trimMemory();

    // ---- Records -----------------------------------------------------------------
    QCoro::Task<int> putEntities(QString entity, qint64 shopId, std::vector<Json> records);
    // The first half of putEntities: records without an id are left out, the
    // rest encrypted. For a writer that stores them in a transaction of its
    // own and then calls entitiesWritten.
    QCoro::Task<SealedRows> sealEntities(QString entity, qint64 shopId, std::vector<Json> records);
    void entitiesWritten(const QString &entity, qint64 shopId);
    QCoro::Task<void> deleteEntities(QString entity, qint64 shopId, QList<qint64> ids);
    QCoro::Task<std::optional<Json>> getEntity(QString entity, qint64 shopId, qint64 id);
    QCoro::Task<OfflineRecords> allEntities(QString entity, qint64 shopId);
    QCoro::Task<qint64> countEntities(QString entity, qint64 shopId);
    QCoro::Task<QSet<qint64>> entityIds(QString entity, qint64 shopId);

    // ---- Cached answers ----------------------------------------------------------
    QCoro::Task<std::optional<Json>> getKv(qint64 shopId, QString key);
    QCoro::Task<void> putKv(qint64 shopId, QString key, Json value);

    // ---- Sync state ----------------------------------------------------------------
    QCoro::Task<std::optional<Json>> syncState(qint64 shopId, QString entity);
    QCoro::Task<void> saveSyncState(qint64 shopId, QString entity, Json values);

    // ---- Files -----------------------------------------------------------------------
    QCoro::Task<void> putFile(qint64 shopId, QString key, QByteArray bytes, QString kind,
                              OfflineFileMeta meta = {});
    QCoro::Task<bool> aliasFile(qint64 shopId, QString aliasKey, QString existingKey);
    QCoro::Task<std::optional<QByteArray>> getFile(qint64 shopId, QString key);
    QCoro::Task<std::optional<Json>> fileMeta(qint64 shopId, QString key);
    QCoro::Task<std::vector<Json>> filesOf(qint64 shopId, QString entity, qint64 entityId);
    QCoro::Task<qint64> filesCount(qint64 shopId);
    QCoro::Task<qint64> filesBytes(qint64 shopId);
    QCoro::Task<qint64> dbBytes();
    QCoro::Task<void> wipeFiles(qint64 shopId);
    // Where the file of a key lives (it may not exist).
    QString filePathFor(qint64 shopId, const QString &key) const;

    // ---- Queue of offline writes -------------------------------------------------
    QCoro::Task<void> insertOp(Json row, Json payload);
    QCoro::Task<qint64> nextOpSeq();
    QCoro::Task<void> updateOp(QString clientUuid, Json values, std::optional<Json> result = std::nullopt);
    QCoro::Task<std::vector<Json>> ops(qint64 shopId);
    QCoro::Task<void> deleteOp(QString clientUuid);
    QCoro::Task<qint64> opsCount(qint64 shopId);

    // ---- Log -------------------------------------------------------------------------
    QCoro::Task<void> log(qint64 shopId, QString level, QString message, std::optional<QString> kind = std::nullopt,
                          std::optional<Json> data = std::nullopt);
    QCoro::Task<std::vector<Json>> logs(qint64 shopId, int limit, std::optional<QString> kind = std::nullopt);

    QCoro::Task<void> wipeShop(qint64 shopId);

    // Whether the kind's list of that company is held in memory (for tests and diagnostics).
    bool isCached(const QString &entity, qint64 shopId) const;

private:
    SqliteOfflineStore(qint64 userId, std::unique_ptr<SQLite::Database> db, QString filesFolder);
    SQLite::Database &_database();
    QCoro::Task<void> _checkKey();
    void _installCheckpoints();
    void _walGrew(int frames);
    void _waitForCheckpoint();
    QCoro::Task<void> _requireWritable();
    void _dropCache(const QString &entity, qint64 shopId);

    qint64 _userId;
    std::unique_ptr<SQLite::Database> _db;
    QString _filesFolder;
    // The connection is used only from the thread that opened it.
    QThread *_owner = nullptr;
    OfflineStoreHealth _health = OfflineStoreHealth::ok;
    QFuture<void> _checkpoint;
    std::map<std::pair<QString, qint64>, OfflineRecords> _cache;
};

} // namespace pv
