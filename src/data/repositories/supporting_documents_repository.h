#pragma once

#include "data/models/supporting_document/supporting_document.h"
#include "data/repositories/base_repository.h"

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
};

} // namespace pv
