#pragma once

#ifndef Q_MOC_RUN // moc cannot parse <coroutine>
#include "core/async/shared_task.h"
#endif
#include "core/json.h"

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace pv {

class ApiClient;
class OfflineDeviceGateway;
class SqliteOfflineStore;
class OpsLedger;
struct OpUpdate;
struct SealedRows;

// One provisional number that the server replaced by its own.
struct RenumberEvent
{
    QString entity;                  // "document", ...
    std::optional<QString> typeSlug; // "type_slug" of the server's record
    QString from;                    // the provisional number
    QString to;                      // the definitive number
    qint64 serverId = 0;             // 0 when the result named none
};

// Named values of OfflineQueue::enqueue.
struct OfflineEnqueueOptions
{
    OfflineEnqueueOptions() {}
    std::optional<qint64> serverId;
    std::optional<QString> baseUpdatedAt;
    std::optional<Json> localSnapshot;
    std::optional<QString> provisionalNumber;

    OfflineEnqueueOptions &withServerId(qint64 value) { serverId = value; return *this; }
    OfflineEnqueueOptions &withBaseUpdatedAt(std::optional<QString> value) { baseUpdatedAt = std::move(value); return *this; }
    OfflineEnqueueOptions &withLocalSnapshot(Json value) { localSnapshot = std::move(value); return *this; }
    OfflineEnqueueOptions &withProvisionalNumber(QString value) { provisionalNumber = std::move(value); return *this; }
};

// The writes made while the server cannot be reached, kept as operations in
// the store's "ops" table (payloads and results encrypted by the store) and
// committed to "/sync/commit" in batches once it can be reached again.
//
// Everything runs on the event loop. The store, company and user are read
// through the getters at each step, so the owner attaches a new store or
// company simply by changing what they answer and calling reload().
class OfflineQueue : public QObject
{
    Q_OBJECT
public:
    using StoreFn = std::function<std::shared_ptr<SqliteOfflineStore>()>;
    using IdFn = std::function<qint64()>;

    static constexpr int kBatchSize = 20;

    // The network status is the gateway's; `company` answers 0 when there is
    // none. The client and the gateway must outlive the queue.
    OfflineQueue(ApiClient &api, std::shared_ptr<OfflineDeviceGateway> gateway, StoreFn store, IdFn company,
                 IdFn user, QObject *parent = nullptr);
    ~OfflineQueue() override;

    // The current company's operations as last loaded, in "seq" order, with
    // "payload" and "result" decrypted (null when they cannot be).
    const std::vector<Json> &ops() const { return _ops; }
    bool busy() const { return _busy; }
    // Every renumbering made by commits since the queue was created, oldest first.
    const std::vector<RenumberEvent> &renumbers() const { return _renumbers; }
    // Set by whoever shows notices: (text, warning).
    std::function<void(const QString &, bool)> onNotice;

    int pendingCount() const;   // "pending" or "sending"
    bool hasPending() const { return pendingCount() != 0; }
    int errorCount() const;     // "error"
    int conflictCount() const;  // "conflict" or "duplicate"

    // Queues one "pending" operation and marks the stored record it changes.
    // Answers the local id of a creation, else the server id, else 0. The
    // sequence number is taken in the same transaction as the insert.
    QCoro::Task<qint64> enqueue(QString entity, QString kind, Json payload, OfflineEnqueueOptions options = {});

    // The next provisional number of a document type: the highest number among
    // the stored and queued documents of that type plus one, keeping its
    // prefix and width; the fallback prefix (else none) followed by 1 when
    // there is none.
    QCoro::Task<QString> provisionalNumber(QString documentTypeId, std::optional<QString> fallbackPrefix = std::nullopt);

    // Sends the pending operations; answers how many the server confirmed.
    // Never throws; answers 0 at once while offline or while a commit runs.
    QCoro::Task<int> commit();

    // Completes once no commit runs (at once when none does).
    QCoro::Task<void> idle();

    // Reads the operations of the current company again and rebuilds the
    // provisional records. When no commit runs, an operation left "sending"
    // (the application stopped during a run) goes back to "pending": the
    // server knows its client uuid and will not apply it twice.
    QCoro::Task<void> reload();

    // The user's decisions.
    QCoro::Task<void> remove(QString clientUuid);
    QCoro::Task<void> retry(QString clientUuid);
    QCoro::Task<void> resolveDuplicate(QString clientUuid, bool createAnyway);
    QCoro::Task<void> resolveConflict(QString clientUuid, bool keepMine);

    // Replaces a queued creation by `row` (same client uuid) and `payload`,
    // in one durable step, then reloads; for the offline writer's amendments.
    QCoro::Task<void> rewrite(Json row, Json payload);

    // The loaded operation of a client uuid, or none.
    std::optional<Json> opOf(const QString &clientUuid) const;

    // "document" -> "documents", ...; none for an entity without a table.
    static std::optional<QString> entityTable(const QString &entity);
    // A copy of `payload` with references to provisional records replaced by
    // the client uuids of their creations.
    Json resolveRefs(const Json &payload) const;
    // Refills the gateway's provisional records from the loaded operations.
    void rebuildProvisional();

    // The message kept on an operation whose payload cannot be read back.
    static QString unreadableMessage();

signals:
    // Operations, counts or `busy` changed.
    void changed();
    // A provisional number was replaced by the server's.
    void renumbered(const pv::RenumberEvent &event);

private:
    QCoro::Task<qint64> _enqueue(QString entity, QString kind, Json payload, OfflineEnqueueOptions options,
                                 std::optional<QString> replacing);
    QCoro::Task<int> _run();
    QCoro::Task<int> _commit();
    QCoro::Task<bool> _sendBatch(std::shared_ptr<SqliteOfflineStore> store, qint64 shop, std::vector<Json> batch,
                                 QString deviceId, int *count);
    QCoro::Task<void> _apply(std::shared_ptr<SqliteOfflineStore> store, qint64 shop, Json result,
                             std::optional<Json> op, int *count, std::vector<OpUpdate> *updates);
    // `durable` false: the change may be lost to a power cut (the "sending" mark).
    // `records`: the server's copies stored in the same transaction.
    QCoro::Task<void> _flush(std::shared_ptr<SqliteOfflineStore> store, std::vector<OpUpdate> updates,
                             bool durable = true, std::vector<SealedRows> records = {});
    QCoro::Task<void> _flushRecords(std::shared_ptr<SqliteOfflineStore> store, qint64 shop);
    QCoro::Task<std::vector<SealedRows>> _sealRecords(std::shared_ptr<SqliteOfflineStore> store, qint64 shop);
    QCoro::Task<void> _applyLocal(std::shared_ptr<SqliteOfflineStore> store, qint64 shop, Json result, Json op,
                                  std::optional<qint64> serverId);
    QCoro::Task<void> _log(std::shared_ptr<SqliteOfflineStore> store, qint64 shop, QString level, QString message,
                           QString kind, Json data);
    std::shared_ptr<SqliteOfflineStore> _requireStore() const;
    void _setBusy(bool busy);

    ApiClient &_api;
    std::shared_ptr<OfflineDeviceGateway> _gateway;
    StoreFn _store;
    IdFn _company;
    IdFn _user;
    std::vector<Json> _ops;
    // The queue's own connection to the user's database, kept open.
    std::unique_ptr<OpsLedger> _ledger;
    bool _busy = false;
    SharedTask<int> _running;
    // Server records of the batch being applied, stored together.
    std::map<QString, std::vector<Json>> _pendingRecords;
    std::vector<RenumberEvent> _renumbers;
};

} // namespace pv
