#include "offline/store/offline_store.h"

#include "core/async/shared_task.h"
#include "core/i18n/pv_i18n.h"
#include "offline/crypto/offline_crypto.h"
#include "offline/store/offline_values.h"
#include "offline/store/sqlite_offline_store.h"

#include <QDir>

namespace pv {

using offline::firstPresent;
using offline::member;
using offline::textOf;

namespace {

struct Current
{
    std::shared_ptr<SqliteOfflineStore> store;
    std::optional<qint64> openingUser;
    SharedTask<std::shared_ptr<SqliteOfflineStore>> opening;
    bool openFailed = false;
};

Current &currentState()
{
    static Current state;
    return state;
}

QCoro::Task<std::shared_ptr<SqliteOfflineStore>> openAndAdopt(qint64 userId)
{
    auto opening = SqliteOfflineStore::openDb(userId);
    std::shared_ptr<SqliteOfflineStore> store = co_await std::move(opening);
    Current &state = currentState();
    state.store = store;
    state.openingUser.reset();
    state.openFailed = false;
    co_return store;
}

QCoro::Task<std::shared_ptr<SqliteOfflineStore>> openGuarded(qint64 userId)
{
    try {
        auto opening = openAndAdopt(userId);
        co_return co_await std::move(opening);
    } catch (...) {
        currentState().openingUser.reset();
        currentState().openFailed = true;
        throw;
    }
}

QString dateSortText(const Json &record)
{
    return textOf(firstPresent(record, {"date", "booking_date", "value_date", "created_at"}));
}

QString nameSortText(const Json &record)
{
    return textOf(firstPresent(record, {"name", "company", "last_name", "label"})).toLower();
}

} // namespace

QCoro::Task<std::shared_ptr<SqliteOfflineStore>> OfflineStore::open(qint64 userId)
{
    Current &state = currentState();
    if (state.store && state.store->userId() == userId) {
        // A copy: QCoro's return_value moves from a non-const lvalue.
        std::shared_ptr<SqliteOfflineStore> current = state.store;
        co_return current;
    }
    if (!(state.openingUser == userId && state.opening.isPending())) {
        state.openingUser = userId;
        state.opening = SharedTask<std::shared_ptr<SqliteOfflineStore>>(openGuarded(userId));
    }
    auto waiting = state.opening.wait();
    co_return co_await std::move(waiting);
}

std::shared_ptr<SqliteOfflineStore> OfflineStore::current()
{
    return currentState().store;
}

QCoro::Task<void> OfflineStore::closeCurrent()
{
    std::shared_ptr<SqliteOfflineStore> store = std::move(currentState().store);
    currentState().store.reset();
    if (store) {
        auto closing = store->close();
        co_await std::move(closing);
    }
}

QCoro::Task<void> OfflineStore::wipeUser(qint64 userId)
{
    if (std::shared_ptr<SqliteOfflineStore> store = currentState().store; store && store->userId() == userId) {
        auto closing = closeCurrent();
        co_await std::move(closing);
    }
    QDir(SqliteOfflineStore::userFolder(userId)).removeRecursively();
    currentState().openFailed = false;
}

bool OfflineStore::openFailed()
{
    return currentState().openFailed;
}

std::optional<QString> OfflineStore::problem()
{
    const Current &state = currentState();
    if (state.openFailed)
        return pv::tr(QStringLiteral("La base hors ligne de cet appareil est illisible. Effacez les données hors "
                                     "ligne pour repartir d'une copie neuve."));
    if (state.store && state.store->health() == OfflineStoreHealth::foreignKey)
        return pv::tr(QStringLiteral("Les données hors ligne de cet appareil ont été chiffrées avec une autre clé. "
                                     "Effacez-les pour repartir d'une copie neuve."));
    const OfflineCrypto::KeyState key = OfflineCrypto::keyState();
    if (key == OfflineCrypto::KeyState::NotKept || key == OfflineCrypto::KeyState::Invalid
        || (state.store && state.store->health() == OfflineStoreHealth::keyUnavailable))
        return pv::tr(QStringLiteral("Le trousseau ne peut pas conserver la clé hors ligne : aucune donnée hors "
                                     "ligne n'est enregistrée sur cet appareil."));
    return std::nullopt;
}

std::optional<QString> OfflineStore::typeKeyOf(const QString &entity, const Json &record)
{
    if (entity == QLatin1String("documents"))
        return textOf(firstPresent(record, {"document_type_id", "type_id"}));
    if (entity == QLatin1String("bank_transactions"))
        return textOf(firstPresent(record, {"bank_account_id", "account_id"}));
    if (entity == QLatin1String("products"))
        return textOf(firstPresent(record, {"category_id", "product_category_id"}));
    return std::nullopt;
}

QString OfflineStore::sortKeyOf(const QString &entity, const Json &record)
{
    if (entity == QLatin1String("documents")) {
        const Json &meta = member(record, "sync_meta");
        if (meta.is_object() && meta.contains("date_iso"))
            return textOf(meta["date_iso"]);
        return textOf(member(record, "date"));
    }
    if (entity == QLatin1String("bank_transactions") || entity == QLatin1String("payments")
        || entity == QLatin1String("supporting_documents"))
        return dateSortText(record);
    return nameSortText(record);
}

QString OfflineStore::updatedAtOf(const Json &record)
{
    const Json &meta = member(record, "sync_meta");
    if (meta.is_object() && meta.contains("updated_at"))
        return textOf(meta["updated_at"]);
    return textOf(member(record, "updated_at"));
}

} // namespace pv
