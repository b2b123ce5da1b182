#pragma once

#include "data/models/credits/payment_plan.h"
#include "data/repositories/base_repository.h"

namespace pv {

// Instalment plans granted to customers.
class PaymentPlansRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<PaymentPlansFeed> feed(std::optional<QString> type = std::nullopt,
                                       std::optional<QString> status = std::nullopt);
    QCoro::Task<PaymentPlan> show(qint64 id);
};

} // namespace pv
