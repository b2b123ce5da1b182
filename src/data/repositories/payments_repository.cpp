#include "data/repositories/payments_repository.h"

namespace pv {

namespace {
const QString kMollie = QStringLiteral("mollie");
const QString kClever = QStringLiteral("vudivu-rarudor");
} // namespace

Json PaymentsRepository::_range(const QDate &start, const QDate &end)
{
    return Json{{"date_from", apiDate(start).toStdString()}, {"date_to", apiDate(end).toStdString()}};
}

QCoro::Task<Json> PaymentsRepository::_get(QString path, std::optional<Json> query)
{
    ApiGetOptions options;
    if (query)
        options.withQuery(*query);
    auto pending = api().get(path, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<PaymentProviderStatus> PaymentsRepository::mollieStatus()
{
    auto pending = _get(QStringLiteral("/mollie/status"), std::nullopt);
    const Json answer = co_await std::move(pending);
    co_return PaymentProviderStatus::fromJson(answer, kMollie);
}

QCoro::Task<PaymentProviderStatus> PaymentsRepository::cleverStatus()
{
    auto pending = _get(QStringLiteral("/vudivu-rarudor/status"), std::nullopt);
    const Json answer = co_await std::move(pending);
    co_return PaymentProviderStatus::fromJson(answer, kClever);
}

QCoro::Task<QList<ProviderTransaction>> PaymentsRepository::mollieTransactions(QDate start, QDate end)
{
    auto pending = _get(QStringLiteral("/mollie/transactions"), _range(start, end));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"transactions", "payments", "data"}), ProviderTransaction::fromJson);
}

QCoro::Task<QList<ProviderTransaction>> PaymentsRepository::cleverTransactions(QDate start, QDate end)
{
    auto pending = _get(QStringLiteral("/vudivu-rarudor/transactions"), _range(start, end));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"transactions", "data"}), ProviderTransaction::fromJson);
}

QCoro::Task<Json> PaymentsRepository::mollieSummary(QDate start, QDate end)
{
    auto pending = _get(QStringLiteral("/mollie/summary"), _range(start, end));
    co_return co_await std::move(pending);
}

QCoro::Task<Json> PaymentsRepository::cleverSummary(QDate start, QDate end)
{
    auto pending = _get(QStringLiteral("/vudivu-rarudor/summary"), _range(start, end));
    co_return co_await std::move(pending);
}

} // namespace pv
