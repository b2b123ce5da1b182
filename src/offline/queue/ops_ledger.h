#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace pv {

class SqliteOfflineStore;

// The steps of the queue that must be one SQLite transaction: taking the next
// "seq" together with the insert it numbers, and replacing one operation by
// another. A short-lived connection to the user's database runs them with
// synchronous=FULL, so that an operation the user was told is saved survives
// a power cut. Payload blobs come encrypted by the store's crypto.
// One change of an operation row: columns and, when set, its new result blob.
struct OpUpdate
{
    QString clientUuid;
    Json values = Json::object();
    std::optional<Json> result;         // the clear result, until encrypted
    std::optional<QByteArray> resultBlob;
};

class OpsLedger
{
public:
    // Applies every update in one durable transaction (a row that no longer
    // exists is skipped). Results must be encrypted already.
    static void updateAll(const SqliteOfflineStore &store, const std::vector<OpUpdate> &updates);

    // Inserts `row` (without "seq"; a "create" also without "local_id") with
    // the next "seq" of the whole table; a creation gets "local_id" = -seq.
    // When `replacing` names an operation, it is deleted in the same
    // transaction. Answers the seq taken. Throws OfflineStoreError.
    static qint64 insertNext(const SqliteOfflineStore &store, Json row, const QByteArray &payloadBlob,
                             const std::optional<QString> &replacing = std::nullopt);
};

} // namespace pv
