#pragma once

#include "data/models/vat/vat_declaration.h"
#include "data/repositories/base_repository.h"

#include <QDate>

namespace pv {

// The company's VAT declarations.
class VatDeclarationsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<VatDeclarationsFeed> list();
    QCoro::Task<VatDeclaration> show(QString token);

    // ---- Payments -----------------------------------------------------------
    QCoro::Task<ApiAck> markPaid(QString token, std::optional<double> amount, QDate paidAt, QString reference,
                                 std::optional<qint64> paymentTypeId);
    QCoro::Task<ApiAck> updatePayment(QString token, std::optional<double> amount, QDate paidAt, QString reference,
                                      std::optional<qint64> paymentTypeId);
    QCoro::Task<ApiAck> unmarkPaid(QString token);
    QCoro::Task<ApiAck> addAdvancePayment(QString token, QDate paidAt, QString reference,
                                          std::optional<qint64> paymentTypeId, double amount);
    QCoro::Task<ApiAck> deleteAdvancePayment(QString token, qint64 paymentId);

    // "amount", "payment_type_id", "payment_reference" (trimmed), "paid_at"; no nulls.
    static Json _paymentBody(std::optional<double> amount, std::optional<qint64> paymentTypeId,
                             const QString &reference, const QDate &paidAt);

private:
    QCoro::Task<ApiAck> _post(QString token, QString tail, Json body);
};

} // namespace pv
