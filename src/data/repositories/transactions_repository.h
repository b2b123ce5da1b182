#pragma once

#include "data/models/transaction/transaction.h"
#include "data/repositories/base_repository.h"

#include <QDate>

namespace pv {

// The transactions ledger: every money movement with its reconciliation state.
class TransactionsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    struct ListArgs
    {
        ListArgs() {}
        std::optional<qint64> page;
        std::optional<qint64> perPage;
        std::optional<QDate> from;
        std::optional<QDate> to;
        std::optional<qint64> paymentTypeId;
        std::optional<QString> search;
        std::optional<Json> extra;
    };

    QCoro::Task<Paginated<Transaction>> list(ListArgs args = ListArgs());
    QCoro::Task<TransactionsMeta> meta();
    QCoro::Task<ApiAck> remove(qint64 id);

    // ---- Writes -------------------------------------------------------------
    // `cashDirection` "in" or "out"; `extra` entries follow the fixed keys.
    QCoro::Task<ApiAck> create(QString cashDirection, QDate date, Json extra, qint64 paymentTypeId, QString reason,
                               double amount);
    QCoro::Task<ApiAck> setNote(qint64 id, QString note);
    // The server sends the ledger's PDF by e-mail.
    QCoro::Task<ApiAck> exportPdfByEmail(std::optional<QDate> start, std::optional<QString> paymentType,
                                         QString search, std::optional<QDate> end);
};

} // namespace pv
