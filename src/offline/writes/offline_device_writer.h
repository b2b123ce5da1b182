#pragma once

#include "data/repositories/offline_writes.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace pv {

class NetworkStatus;
class OfflineDeviceGateway;
class OfflineQueue;
class SqliteOfflineStore;

// What the running offline mode offers a write at the moment it runs.
struct OfflineWriteContext
{
    std::shared_ptr<SqliteOfflineStore> store;
    QPointer<OfflineQueue> queue;
    std::shared_ptr<OfflineDeviceGateway> gateway; // holds the provisional records
    NetworkStatus *network = nullptr;
    qint64 shopId = 0;          // 0: no current company
    bool engineReady = false;   // the sync engine exists

    // Store, queue, gateway, engine and company all set.
    bool attached() const;
    // The network status says offline (not online, or no interface).
    bool offline() const;
};

// The device's side of repository writes while the server cannot be reached:
// provisional records, offline markers and queued operations, answered by an
// ApiAck flagged "offline" (and "provisional" for a creation).
class OfflineDeviceWriter final : public OfflineWriter
{
public:
    // Answers the offline mode's state each time it is asked; none while the
    // offline mode has not started.
    using Source = std::function<std::optional<OfflineWriteContext>()>;

    // Makes `source` the offline mode of the repositories (OfflineWrites);
    // an empty source removes it.
    static void install(Source source);
    static bool installed();
    // The state answered by the installed source now; none without one.
    static std::optional<OfflineWriteContext> installedContext();
    // Installs the source that reads the process's started offline
    // controller (OfflineController::current()) at each write.
    static void installForCurrentController();
    // The state of the started offline controller; none before its start.
    static std::optional<OfflineWriteContext> currentControllerContext();

    explicit OfflineDeviceWriter(Source source);

    QCoro::Task<ApiAck> createDocument(Json body) override;
    QCoro::Task<ApiAck> updateDocument(qint64 id, Json body) override;
    QCoro::Task<ApiAck> deleteDocument(qint64 id) override;
    QCoro::Task<ApiAck> addPayment(qint64 documentId, Json body) override;
    QCoro::Task<ApiAck> createCustomer(Json body) override;
    QCoro::Task<ApiAck> updateCustomer(qint64 id, Json body) override;
    QCoro::Task<ApiAck> deleteCustomer(qint64 id) override;
    QCoro::Task<ApiAck> createSupplier(Json body) override;
    QCoro::Task<ApiAck> updateSupplier(qint64 id, Json body) override;
    QCoro::Task<ApiAck> deleteSupplier(qint64 id) override;
    QCoro::Task<ApiAck> createProduct(Json body) override;
    QCoro::Task<ApiAck> updateProduct(qint64 id, Json body) override;
    QCoro::Task<ApiAck> deleteProduct(qint64 id) override;
    QCoro::Task<ApiAck> createBankTransaction(Json body) override;

    static QString offlineCreatedMessage();

    // Line totals in floating point, without rounding: {"ht", "tax", "ttc"}.
    static Json totals(const Json &lines);
    // The change time a stored record carries, or none.
    static std::optional<QString> updatedAtOf(const std::optional<Json> &record);

private:
    OfflineWriteContext _context() const;
    QCoro::Task<ApiAck> _createSimple(QString entity, Json body, Json localFields);
    QCoro::Task<ApiAck> _updateSimple(QString entity, QString table, qint64 id, Json body);
    QCoro::Task<ApiAck> _delete(QString entity, QString table, qint64 id);
    QCoro::Task<ApiAck> _amendCreate(QString entity, qint64 localId, Json body);
    QCoro::Task<void> _settled(QString entity, qint64 localId);
    std::optional<QString> _uuidOfLocal(const QString &entity, qint64 localId) const;
    QCoro::Task<Json> _partySnapshot(Json body);
    static ApiAck _ack(qint64 id, QString message, Json data, std::optional<QString> number = std::nullopt);

    Source _source;
};

// Whether the application works offline: the offline mode has started and its
// network status says offline. False before it has started.
bool isAppOffline();

} // namespace pv
