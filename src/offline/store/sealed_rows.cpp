#include "offline/store/sealed_rows.h"

#include "core/json/json_bounds.h"
#include "offline/store/offline_store.h"
#include "offline/store/offline_values.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace pv {

void SealedRows::rethrow() const
{
    if (cryptoFailure)
        throw OfflineCryptoError(*cryptoFailure, "chiffrement impossible");
    if (malformed)
        throw MalformedJsonError("value nested too deep to store");
}

SealedRows sealRows(const QString &entity, const QByteArray &key, std::vector<Json> records)
{
    SealedRows sealed;
    sealed.entity = entity;
    sealed.rows.reserve(records.size());
    try {
        for (Json &record : records) {
            SealedRow row;
            row.id = offline::intOf(record.value("id", Json())).value_or(0);
            row.updatedAt = OfflineStore::updatedAtOf(record).toStdString();
            row.sortKey = OfflineStore::sortKeyOf(entity, record).toStdString();
            if (const std::optional<QString> typeKey = OfflineStore::typeKeyOf(entity, record))
                row.typeKey = typeKey->toStdString();
            const std::string plain = boundedJsonText(record);
            // The clear value is not needed any more: free it as we go.
            record = Json();
            row.blob = OfflineCrypto::_enc(key, QByteArray::fromRawData(plain.data(), qsizetype(plain.size())));
            sealed.rows.push_back(std::move(row));
        }
    } catch (const OfflineCryptoError &error) {
        sealed.cryptoFailure = error.kind();
    } catch (const MalformedJsonError &) {
        sealed.malformed = true;
    }
    return sealed;
}

const char *const kInsertSealedRowSql = "INSERT OR REPLACE INTO entities (entity, shop_id, id, updated_at, sort_key, "
                                        "type_key, blob) VALUES (?, ?, ?, ?, ?, ?, ?)";

void insertSealedRows(SQLite::Statement &insert, const SealedRows &rows)
{
    const std::string entityText = rows.entity.toStdString();
    for (const SealedRow &row : rows.rows) {
        insert.reset();
        insert.clearBindings();
        insert.bind(1, entityText);
        insert.bind(2, static_cast<int64_t>(rows.shopId));
        insert.bind(3, static_cast<int64_t>(row.id));
        insert.bind(4, row.updatedAt);
        insert.bind(5, row.sortKey);
        if (row.typeKey)
            insert.bind(6, *row.typeKey);
        else
            insert.bind(6);
        insert.bind(7, row.blob.constData(), int(row.blob.size()));
        insert.exec();
    }
}

} // namespace pv
