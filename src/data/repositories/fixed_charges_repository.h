#pragma once

#include "data/models/fixed_charge/fixed_charge.h"
#include "data/repositories/base_repository.h"

namespace pv {

// The company's recurring charges and their detection among bank lines and purchases.
class FixedChargesRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    struct FeedArgs
    {
        FeedArgs() {}
        std::optional<QString> search;
        std::optional<QString> status;
        std::optional<QString> category;
        std::optional<qint64> supplierId;
        std::optional<QString> frequency;
        QString sort = QStringLiteral("created_at");
        bool ascending = false;
        qint64 page = 1;
    };

    QCoro::Task<FixedChargesFeed> feed(qint64 pageSize, FeedArgs args = FeedArgs());
    QCoro::Task<QList<FixedChargeSuggestion>> detect();

    // ---- Writes (bodies sent as the charge form builds them) ----------------
    QCoro::Task<ApiAck> create(Json body);
    QCoro::Task<ApiAck> update(qint64 id, Json body);
    QCoro::Task<ApiAck> remove(qint64 id);
};

} // namespace pv
