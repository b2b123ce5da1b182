#pragma once

#include "data/models/depreciation/depreciation.h"
#include "data/repositories/base_repository.h"

namespace pv {

// Fixed-asset depreciations.
class DepreciationsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<DepreciationsFeed> list(std::optional<QString> category, QString search,
                                        std::optional<QString> status);
    QCoro::Task<DepreciationDetail> show(qint64 id);
    QCoro::Task<DepreciationSuggestions> detect();

    // ---- Writes -------------------------------------------------------------
    // The asset the server created, from "depreciation", else "data", else the answer.
    QCoro::Task<Depreciation> create(Json body);
    QCoro::Task<ApiAck> remove(qint64 id);
};

} // namespace pv
