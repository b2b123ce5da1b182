#include "offline/queue/ops_ledger.h"

#include "offline/store/sqlite_json_binding.h"
#include "offline/store/sqlite_offline_store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <QStringList>
#include <memory>

namespace pv {

namespace {

const QStringList &insertableColumns()
{
    static const QStringList columns{"client_uuid", "shop_id",  "user_id",    "entity",  "kind",
                                     "local_id",    "server_id", "base_updated_at", "provisional_number",
                                     "status",      "message",   "created_at", "sent_at", "attempts"};
    return columns;
}

// The user's database on a connection of its own, for one transaction.
std::unique_ptr<SQLite::Database> openLedger(const SqliteOfflineStore &store)
{
    auto db = std::make_unique<SQLite::Database>(SqliteOfflineStore::databasePath(store.userId()).toStdString(),
                                                 SQLite::OPEN_READWRITE);
    db->setBusyTimeout(5000);
    // The store folds the journal back on a worker; this connection must
    // not do it on the event loop.
    sqlite3_wal_autocheckpoint(db->getHandle(), 0);
    db->exec("PRAGMA synchronous=FULL");
    return db;
}

} // namespace

void OpsLedger::updateAll(const SqliteOfflineStore &store, const std::vector<OpUpdate> &updates)
{
    if (updates.empty())
        return;
    for (const OpUpdate &update : updates) {
        for (auto it = update.values.begin(); it != update.values.end(); ++it) {
            if (!insertableColumns().contains(QString::fromStdString(it.key())))
                throw OfflineStoreError("colonne inconnue : " + it.key());
        }
    }
    try {
        std::unique_ptr<SQLite::Database> db = openLedger(store);
        SQLite::Transaction transaction(*db, SQLite::TransactionBehavior::IMMEDIATE);
        for (const OpUpdate &update : updates) {
            std::string sets;
            for (auto it = update.values.begin(); it != update.values.end(); ++it)
                sets += (sets.empty() ? "" : ", ") + it.key() + " = ?";
            if (update.resultBlob)
                sets += std::string(sets.empty() ? "" : ", ") + "result = ?";
            if (sets.empty())
                continue;
            SQLite::Statement statement(*db, "UPDATE ops SET " + sets + " WHERE client_uuid = ?");
            int index = 1;
            for (auto it = update.values.begin(); it != update.values.end(); ++it)
                bindJson(statement, index++, it.value());
            if (update.resultBlob)
                statement.bind(index++, update.resultBlob->constData(), int(update.resultBlob->size()));
            statement.bind(index, update.clientUuid.toStdString());
            statement.exec();
        }
        transaction.commit();
    } catch (const SQLite::Exception &error) {
        throw OfflineStoreError(std::string("base hors ligne : ") + error.what());
    }
}

qint64 OpsLedger::insertNext(const SqliteOfflineStore &store, Json row, const QByteArray &payloadBlob,
                             const std::optional<QString> &replacing)
{
    if (!row.is_object())
        throw OfflineStoreError("opération invalide");
    const bool creation = row.value("kind", std::string()) == "create";
    row.erase("seq");
    if (creation)
        row.erase("local_id");
    std::vector<std::string> names;
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (!insertableColumns().contains(QString::fromStdString(it.key())))
            throw OfflineStoreError("colonne inconnue : " + it.key());
        names.push_back(it.key());
    }
    try {
        std::unique_ptr<SQLite::Database> ledger = openLedger(store);
        SQLite::Database &db = *ledger;
        // IMMEDIATE takes the write lock before the read of MAX(seq), so no
        // other writer can take the same number in between.
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        qint64 seq = 1;
        {
            SQLite::Statement query(db, "SELECT COALESCE(MAX(seq), 0) FROM ops");
            if (query.executeStep())
                seq = query.getColumn(0).getInt64() + 1;
        }
        // Numbered before the deletion: a replacement always gets a new seq.
        if (replacing) {
            SQLite::Statement remove(db, "DELETE FROM ops WHERE client_uuid = ?");
            remove.bind(1, replacing->toStdString());
            remove.exec();
        }
        std::string columns = "seq, payload";
        std::string marks = "?, ?";
        if (creation) {
            columns += ", local_id";
            marks += ", ?";
        }
        for (const std::string &name : names) {
            columns += ", " + name;
            marks += ", ?";
        }
        SQLite::Statement insert(db, "INSERT INTO ops (" + columns + ") VALUES (" + marks + ")");
        int index = 1;
        insert.bind(index++, static_cast<int64_t>(seq));
        insert.bind(index++, payloadBlob.constData(), int(payloadBlob.size()));
        if (creation)
            insert.bind(index++, static_cast<int64_t>(-seq));
        for (const std::string &name : names)
            bindJson(insert, index++, row[name]);
        insert.exec();
        transaction.commit();
        return seq;
    } catch (const SQLite::Exception &error) {
        throw OfflineStoreError(std::string("base hors ligne : ") + error.what());
    }
}

} // namespace pv
