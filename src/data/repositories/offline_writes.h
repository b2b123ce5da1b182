#pragma once

#include "core/api/api_exception.h"
#include "core/json.h"
#include "data/models/api_ack.h"

#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace pv {

// Writes kept on the device while the server cannot be reached. The offline
// mode installs the source of writers; until then no writer is ever given and
// every write goes to the server. Each answer is an ApiAck flagged "offline"
// (a creation also "provisional").
class OfflineWriter
{
public:
    virtual ~OfflineWriter() = default;
    // Documents
    virtual QCoro::Task<ApiAck> createDocument(Json body) = 0;
    virtual QCoro::Task<ApiAck> updateDocument(qint64 id, Json body) = 0;
    virtual QCoro::Task<ApiAck> deleteDocument(qint64 id) = 0;
    // The payment body holds "amount_paid" and "amount".
    virtual QCoro::Task<ApiAck> addPayment(qint64 documentId, Json body) = 0;
    // Parties
    virtual QCoro::Task<ApiAck> createCustomer(Json body) = 0;
    virtual QCoro::Task<ApiAck> updateCustomer(qint64 id, Json body) = 0;
    virtual QCoro::Task<ApiAck> deleteCustomer(qint64 id) = 0;
    virtual QCoro::Task<ApiAck> createSupplier(Json body) = 0;
    virtual QCoro::Task<ApiAck> updateSupplier(qint64 id, Json body) = 0;
    virtual QCoro::Task<ApiAck> deleteSupplier(qint64 id) = 0;
    // Products
    virtual QCoro::Task<ApiAck> createProduct(Json body) = 0;
    virtual QCoro::Task<ApiAck> updateProduct(qint64 id, Json body) = 0;
    virtual QCoro::Task<ApiAck> deleteProduct(qint64 id) = 0;
    // Manual bank movements
    virtual QCoro::Task<ApiAck> createBankTransaction(Json body) = 0;
};

class OfflineWrites
{
public:
    // Gives a writer when the device works offline, else none. Sends nothing.
    static std::shared_ptr<OfflineWriter> maybe();
    // Gives a writer when `failure` is an "OFFLINE" or "NETWORK" failure and
    // the device can keep the write, else none.
    static std::shared_ptr<OfflineWriter> onFailure(const ApiException &failure);

    // Installed once by the offline mode; both null restores "not offline".
    using Maybe = std::function<std::shared_ptr<OfflineWriter>()>;
    using OnFailure = std::function<std::shared_ptr<OfflineWriter>(const ApiException &)>;
    static void install(Maybe maybe, OnFailure onFailure);

private:
    static Maybe _maybe;
    static OnFailure _onFailure;
};

} // namespace pv
