#pragma once

#include "core/json.h"
#include "offline/crypto/offline_crypto.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Statement;
}

namespace pv {

// A record ready for its row in "entities": clear keys and the encrypted value.
struct SealedRow
{
    qint64 id = 0;
    std::string updatedAt;
    std::string sortKey;
    std::optional<std::string> typeKey;
    QByteArray blob;
};

// The rows of one kind of record, or the refusal met while sealing them
// (carried back from a worker under its own type).
struct SealedRows
{
    QString entity;
    qint64 shopId = 0;
    std::vector<SealedRow> rows;
    std::optional<OfflineCryptoError::Kind> cryptoFailure;
    bool malformed = false;

    void rethrow() const;
};

// Writes out, keys and encrypts `records` (each must carry an "id"); cheap
// enough per record to run on a worker.
SealedRows sealRows(const QString &entity, const QByteArray &key, std::vector<Json> records);

// The statement that stores one sealed row, for `insertSealedRows`.
extern const char *const kInsertSealedRowSql;

// Runs `insert` (prepared from kInsertSealedRowSql) once per row. The caller
// owns the transaction.
void insertSealedRows(SQLite::Statement &insert, const SealedRows &rows);

} // namespace pv
