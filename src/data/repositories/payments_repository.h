#pragma once

#include "data/models/transaction/transaction.h"
#include "data/repositories/base_repository.h"

#include <QDate>

namespace pv {

// The two online payment providers whose data the server collects.
class PaymentsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<PaymentProviderStatus> mollieStatus();
    QCoro::Task<PaymentProviderStatus> cleverStatus();
    QCoro::Task<QList<ProviderTransaction>> mollieTransactions(QDate start, QDate end);
    QCoro::Task<QList<ProviderTransaction>> cleverTransactions(QDate start, QDate end);
    QCoro::Task<Json> mollieSummary(QDate start, QDate end);
    QCoro::Task<Json> cleverSummary(QDate start, QDate end);

private:
    static Json _range(const QDate &start, const QDate &end);
    QCoro::Task<Json> _get(QString path, std::optional<Json> query);
};

} // namespace pv
