#pragma once

#include "data/models/supporting_document/supporting_document.h"
#include "data/repositories/base_repository.h"

#include <QByteArray>
#include <QDate>

namespace pv {

// Supporting documents and the current accounts bank lines are assigned to.
class SupportingDocumentsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    struct FeedArgs
    {
        FeedArgs() {}
        std::optional<QString> q;
        std::optional<QString> category;
        qint64 page = 1;
        std::optional<QString> status;
        std::optional<qint64> accountId;
    };

    QCoro::Task<SupportingFeed> feed(qint64 pageSize, FeedArgs args = FeedArgs());
    // Sorted by name, ignoring case.
    QCoro::Task<QList<SupportingPurchaseCategory>> purchaseCategories();
    // The 50 newest bank lines justified as current account, from at most five pages.
    QCoro::Task<QList<PendingAssignment>> currentAccountLinesFromBankSync();
    QCoro::Task<ApiAck> assign(qint64 currentAccountId, qint64 lineId);

    // ---- Detail and writes --------------------------------------------------
    QCoro::Task<SupportingDocument> show(qint64 id);
    struct StoreArgs
    {
        StoreArgs() {}
        std::optional<double> amount;
        QString category;
        QString counterpartyName;
        std::optional<QDate> documentDate;
        QString label;
        QString notes;
        std::optional<qint64> purchaseCategoryId;
    };
    QCoro::Task<ApiAck> store(QByteArray bytes, QString fileName, StoreArgs args);
    QCoro::Task<ApiAck> destroy(qint64 id);
    // `classification` "purchase" or "current_account".
    QCoro::Task<ApiAck> link(qint64 id, QString classification, qint64 transactionId,
                             std::optional<qint64> currentAccountId = std::nullopt);
    QCoro::Task<ApiAck> storeAccount(QString counterpartyName, QString label, QString notes);
    QCoro::Task<ApiAck> destroyAccount(qint64 currentAccountId);
    // At most 15 bank lines with something left to justify, nearest to the
    // target amount first when one is given.
    QCoro::Task<QList<SupportingTxCandidate>> searchTransactions(std::optional<double> targetAmount,
                                                                 QString search);

    // The text fields of a `store` upload, in the order sent.
    static ApiFormFields storeFields(const StoreArgs &args);
    // Steps 3 to 5 of the matching: drop settled lines, rank, keep 15.
    static QList<SupportingTxCandidate> rankCandidates(QList<SupportingTxCandidate> candidates,
                                                       std::optional<double> targetAmount);
};

} // namespace pv
