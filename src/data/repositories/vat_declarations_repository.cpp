#include "data/repositories/vat_declarations_repository.h"

namespace pv {

QCoro::Task<VatDeclarationsFeed> VatDeclarationsRepository::list()
{
    // The year filter is never set: nothing is left once cleaned.
    auto pending = api().get(QStringLiteral("/vat-declarations"));
    const Json answer = co_await std::move(pending);
    co_return VatDeclarationsFeed::fromJson(answer);
}

QCoro::Task<VatDeclaration> VatDeclarationsRepository::show(QString token)
{
    auto pending = api().get(QStringLiteral("/vat-declarations/") + seg(token));
    const Json answer = co_await std::move(pending);
    co_return VatDeclaration::fromJson(block(answer, {"declaration", "data"}));
}

Json VatDeclarationsRepository::_paymentBody(std::optional<double> amount, std::optional<qint64> paymentTypeId,
                                             const QString &reference, const QDate &paidAt)
{
    return clean(Json{{"amount", nullable(amount)},
                      {"payment_type_id", nullable(paymentTypeId)},
                      {"payment_reference", trimmed(reference)},
                      {"paid_at", apiDate(paidAt).toStdString()}});
}

QCoro::Task<ApiAck> VatDeclarationsRepository::_post(QString token, QString tail, Json body)
{
    // The token comes from the server: one path segment, whatever it holds.
    const QString path = QStringLiteral("/vat-declarations/") + seg(token) + tail;
    auto pending = api().post(path, std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> VatDeclarationsRepository::markPaid(QString token, std::optional<double> amount, QDate paidAt,
                                                        QString reference, std::optional<qint64> paymentTypeId)
{
    auto done = _post(std::move(token), QStringLiteral("/mark-paid"),
                      _paymentBody(amount, paymentTypeId, reference, paidAt));
    co_return co_await std::move(done);
}

QCoro::Task<ApiAck> VatDeclarationsRepository::updatePayment(QString token, std::optional<double> amount,
                                                             QDate paidAt, QString reference,
                                                             std::optional<qint64> paymentTypeId)
{
    auto done = _post(std::move(token), QStringLiteral("/update-payment"),
                      _paymentBody(amount, paymentTypeId, reference, paidAt));
    co_return co_await std::move(done);
}

QCoro::Task<ApiAck> VatDeclarationsRepository::unmarkPaid(QString token)
{
    auto done = _post(std::move(token), QStringLiteral("/unmark-paid"), Json::object());
    co_return co_await std::move(done);
}

QCoro::Task<ApiAck> VatDeclarationsRepository::addAdvancePayment(QString token, QDate paidAt, QString reference,
                                                                 std::optional<qint64> paymentTypeId, double amount)
{
    auto done = _post(std::move(token), QStringLiteral("/advance-payment"),
                      _paymentBody(amount, paymentTypeId, reference, paidAt));
    co_return co_await std::move(done);
}

QCoro::Task<ApiAck> VatDeclarationsRepository::deleteAdvancePayment(QString token, qint64 paymentId)
{
    const QString tail = QStringLiteral("/advance-payment/") + seg(paymentId) + QStringLiteral("/delete");
    auto done = _post(std::move(token), tail, Json::object());
    co_return co_await std::move(done);
}

} // namespace pv
