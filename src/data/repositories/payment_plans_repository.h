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

    // ---- Writes -------------------------------------------------------------
    QCoro::Task<ApiAck> create(Json body);
    // The plan page sends the status "cancelled".
    QCoro::Task<ApiAck> update(qint64 id, std::optional<QString> status);
    QCoro::Task<ApiAck> remove(qint64 id);
    QCoro::Task<ApiAck> markInstallmentPaid(qint64 installmentId, Json payment);
};

} // namespace pv
