#include "offline/queue/ops_ledger.h"

#include "offline/store/sealed_rows.h"
#include "offline/store/sqlite_json_binding.h"
#include "offline/store/sqlite_offline_store.h"
#include "offline/store/sqlite_step_fault.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <QStringList>
#include <map>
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

} // namespace

struct OpsLedger::Connection
{
    std::weak_ptr<SqliteOfflineStore> store;
    std::unique_ptr<SQLite::Database> db;
    std::map<std::string, std::unique_ptr<SQLite::Statement>> statements;
    bool durable = true;

    explicit Connection(const std::shared_ptr<SqliteOfflineStore> &owner)
        : store(owner)
        , db(std::make_unique<SQLite::Database>(SqliteOfflineStore::databasePath(owner->userId()).toStdString(),
                                                SQLite::OPEN_READWRITE))
    {
        db->setBusyTimeout(5000);
        // The store folds the journal back on a worker; this connection must
        // not do it on the event loop.
        sqlite3_wal_autocheckpoint(db->getHandle(), 0);
        db->exec("PRAGMA synchronous=FULL");
        // Last: a constructor that throws runs no destructor to take it off again.
        SqliteStepFault::attach(db->getHandle());
    }
    ~Connection()
    {
        statements.clear();
        SqliteStepFault::detach(db->getHandle());
    }

    // The statement of `sql`, prepared at its first use and reset for this one.
    SQLite::Statement &statement(const std::string &sql)
    {
        std::unique_ptr<SQLite::Statement> &slot = statements[sql];
        if (!slot)
            slot = std::make_unique<SQLite::Statement>(*db, sql);
        slot->reset();
        slot->clearBindings();
        return *slot;
    }

    void setDurable(bool value)
    {
        if (durable == value)
            return;
        db->exec(value ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
        durable = value;
    }
};

OpsLedger::OpsLedger() = default;
OpsLedger::~OpsLedger() = default;

void OpsLedger::close()
{
    _open.reset();
}

OpsLedger::Connection &OpsLedger::_connection(const std::shared_ptr<SqliteOfflineStore> &store)
{
    if (!store)
        throw OfflineStoreError("aucune base hors ligne ouverte");
    // Another store (another user, or the same file wiped and made again)
    // needs a connection of its own.
    if (!_open || _open->store.expired() || _open->store.lock() != store)
        _open = std::make_unique<Connection>(store);
    return *_open;
}

void OpsLedger::updateAll(const std::shared_ptr<SqliteOfflineStore> &store, const std::vector<OpUpdate> &updates,
                          Sync sync, const std::vector<SealedRows> &records)
{
    if (updates.empty() && records.empty())
        return;
    for (const OpUpdate &update : updates) {
        for (auto it = update.values.begin(); it != update.values.end(); ++it) {
            if (!insertableColumns().contains(QString::fromStdString(it.key())))
                throw OfflineStoreError("colonne inconnue : " + it.key());
        }
    }
    try {
        Connection &ledger = _connection(store);
        ledger.setDurable(sync == Sync::Durable);
        SQLite::Transaction transaction(*ledger.db, SQLite::TransactionBehavior::IMMEDIATE);
        if (!records.empty()) {
            SQLite::Statement &insert = ledger.statement(kInsertSealedRowSql);
            for (const SealedRows &rows : records)
                insertSealedRows(insert, rows);
        }
        for (const OpUpdate &update : updates) {
            std::string sets;
            for (auto it = update.values.begin(); it != update.values.end(); ++it)
                sets += (sets.empty() ? "" : ", ") + it.key() + " = ?";
            if (update.resultBlob)
                sets += std::string(sets.empty() ? "" : ", ") + "result = ?";
            if (sets.empty())
                continue;
            SQLite::Statement &statement = ledger.statement("UPDATE ops SET " + sets + " WHERE client_uuid = ?");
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
        _open.reset();
        throw OfflineStoreError(std::string("base hors ligne : ") + error.what());
    }
}

qint64 OpsLedger::insertNext(const std::shared_ptr<SqliteOfflineStore> &store, Json row, const QByteArray &payloadBlob,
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
        Connection &ledger = _connection(store);
        ledger.setDurable(true);
        SQLite::Database &db = *ledger.db;
        // IMMEDIATE takes the write lock before the read of MAX(seq), so no
        // other writer can take the same number in between.
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        qint64 seq = 1;
        {
            SQLite::Statement &query = ledger.statement("SELECT COALESCE(MAX(seq), 0) FROM ops");
            if (query.executeStep())
                seq = query.getColumn(0).getInt64() + 1;
            query.reset();
        }
        // Numbered before the deletion: a replacement always gets a new seq.
        if (replacing) {
            SQLite::Statement &remove = ledger.statement("DELETE FROM ops WHERE client_uuid = ?");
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
        SQLite::Statement &insert = ledger.statement("INSERT INTO ops (" + columns + ") VALUES (" + marks + ")");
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
        _open.reset();
        throw OfflineStoreError(std::string("base hors ligne : ") + error.what());
    }
}

} // namespace pv
