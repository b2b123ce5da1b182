#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace pv {

class SqliteOfflineStore;
struct SealedRows;

// The steps of the queue that must be one SQLite transaction: taking the next
// "seq" together with the insert it numbers, and replacing one operation by
// another. They run with synchronous=FULL, so that an operation the user was
// told is saved survives a power cut. Payload blobs come encrypted by the
// store's crypto.
// One change of an operation row: columns and, when set, its new result blob.
struct OpUpdate
{
    QString clientUuid;
    Json values = Json::object();
    std::optional<Json> result;         // the clear result, until encrypted
    std::optional<QByteArray> resultBlob;
};

// One connection to the user's database, kept for the queue's life (opened
// again only when the queue meets another store), with its statements
// prepared once.
class OpsLedger
{
public:
    OpsLedger();
    ~OpsLedger();
    OpsLedger(const OpsLedger &) = delete;
    OpsLedger &operator=(const OpsLedger &) = delete;

    // How an update reaches the disk: `Durable` waits for it (synchronous=FULL),
    // `Relaxed` does not (a crash of the process still loses nothing; a power
    // cut may lose the last such change, which must be one that can be lost).
    enum class Sync { Durable, Relaxed };

    // Applies every update in one transaction (a row that no longer exists
    // is skipped), together with storing `records` (the server's copies the
    // updates answer for): a crash leaves both or neither. Results must be
    // encrypted already. The caller tells the store which records changed.
    void updateAll(const std::shared_ptr<SqliteOfflineStore> &store, const std::vector<OpUpdate> &updates,
                   Sync sync = Sync::Durable, const std::vector<SealedRows> &records = {});

    // Inserts `row` (without "seq"; a "create" also without "local_id") with
    // the next "seq" of the whole table; a creation gets "local_id" = -seq.
    // When `replacing` names an operation, it is deleted in the same
    // transaction. Durable. Answers the seq taken. Throws OfflineStoreError.
    qint64 insertNext(const std::shared_ptr<SqliteOfflineStore> &store, Json row, const QByteArray &payloadBlob,
                      const std::optional<QString> &replacing = std::nullopt);

    // Closes the connection (the next call opens it again).
    void close();

private:
    struct Connection;
    Connection &_connection(const std::shared_ptr<SqliteOfflineStore> &store);
    std::unique_ptr<Connection> _open;
};

} // namespace pv
