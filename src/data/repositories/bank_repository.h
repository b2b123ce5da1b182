#pragma once

#include "data/models/bank/bank_records.h"
#include "data/repositories/base_repository.h"

#include <QMap>

namespace pv {

// The server's bank synchronisation: link state, banks, bank lines and their
// read state, justification options and duplicate checks.
class BankRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    struct TransactionsPageArgs
    {
        TransactionsPageArgs() {}
        std::optional<QString> accountToken;
        std::optional<QString> from;
        std::optional<QString> to;
        std::optional<QString> q;
        bool unreadOnly = false;
        qint64 page = 1;
        qint64 perPage = 100;
    };

    QCoro::Task<BankSyncStatus> status();
    // The raw status answer: the bank-link watcher polls it.
    QCoro::Task<Json> statusRaw();
    // Announces `bankConnected` to the tutorial each time the link is found done.
    QCoro::Task<BankConnectStatus> connectStatus(QString token);
    QCoro::Task<Json> transactionsPage(TransactionsPageArgs args = TransactionsPageArgs());
    QCoro::Task<Paginated<BankTransaction>> transactions(std::optional<Json> filters, qint64 pageSize,
                                                         std::optional<qint64> page = std::nullopt,
                                                         std::optional<QString> search = std::nullopt);
    QCoro::Task<QList<Bank>> banks();
    QCoro::Task<QList<Bank>> syncBanks(std::optional<QString> country);
    QCoro::Task<VatJustifyOptions> vatOptions();
    QCoro::Task<Json> linkOptions(QString search, qint64 lineId, std::optional<qint64> docTypeId = std::nullopt);
    QCoro::Task<ApiAck> markAllRead();
    QCoro::Task<Json> reviewItems();
    QCoro::Task<Json> duplicatesFor(qint64 lineId);
    QCoro::Task<Json> detail(qint64 lineId);
    // Bank line id to its duplicate map; no request for an empty list.
    QCoro::Task<QMap<qint64, Json>> duplicates(QList<qint64> lineIds);
    QCoro::Task<Json> documentBankSuggestions(qint64 documentId);

    // Copies `extra` into `query`: a known key keeps its place, a new one is appended.
    static void merge(Json &query, const Json &extra);
};

} // namespace pv
