#pragma once

#include "core/json.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

class SqliteOfflineStore;

// The process-wide current store and the clear keys of records.
class OfflineStore
{
public:
    // The current store when it belongs to `userId`, else the user's store
    // opened now (concurrent calls for one user share one opening).
    static QCoro::Task<std::shared_ptr<SqliteOfflineStore>> open(qint64 userId);
    static std::shared_ptr<SqliteOfflineStore> current();
    static QCoro::Task<void> closeCurrent();
    // Deletes the user's whole offline folder (database, journal, files): the
    // way out of a store that no longer opens. The current store of that user
    // is closed first.
    static QCoro::Task<void> wipeUser(qint64 userId);

    // What keeps the offline copy from serving, as a text to show, or none:
    // the last opening failed (a damaged, truncated or foreign file), the
    // current store's values belong to another key, or the keychain cannot
    // keep the key (then no offline write is accepted).
    static std::optional<QString> problem();
    // Whether the last opening failed; cleared by the next successful one.
    static bool openFailed();

    static std::optional<QString> typeKeyOf(const QString &entity, const Json &record);
    static QString sortKeyOf(const QString &entity, const Json &record);
    // The "updated_at" column of a record.
    static QString updatedAtOf(const Json &record);
};

// There is no offline-mode setting: offline mode is always available.
class OfflineMode
{
public:
    static QCoro::Task<void> load() { co_return; }
};

} // namespace pv
