#include "data/repositories/payment_plans_repository.h"

namespace pv {

QCoro::Task<PaymentPlansFeed> PaymentPlansRepository::feed(std::optional<QString> type, std::optional<QString> status)
{
    const Json query = clean(Json{{"type", droppedWhenEmpty(type)}, {"status", droppedWhenEmpty(status)}});
    auto pending = api().get(QStringLiteral("/payment-plans"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    PaymentPlansFeed result;
    result.plans = mapList(rows(answer, {"plans", "data"}), PaymentPlan::fromJson);
    result.stats = PaymentPlanStats::fromJson(asMap(field(answer, "stats")));
    co_return result;
}

QCoro::Task<PaymentPlan> PaymentPlansRepository::show(qint64 id)
{
    auto pending = api().get(QStringLiteral("/payment-plans/") + seg(id));
    const Json answer = co_await std::move(pending);
    co_return PaymentPlan::fromJson(block(answer, {"plan", "payment_plan", "data"}));
}

QCoro::Task<ApiAck> PaymentPlansRepository::create(Json body)
{
    auto pending = api().post(QStringLiteral("/payment-plans"), clean(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> PaymentPlansRepository::update(qint64 id, std::optional<QString> status)
{
    Json body = clean(Json{{"status", nullable(status)}});
    auto pending = api().put(QStringLiteral("/payment-plans/") + seg(id), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> PaymentPlansRepository::remove(qint64 id)
{
    auto pending = api().del(QStringLiteral("/payment-plans/") + seg(id));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> PaymentPlansRepository::markInstallmentPaid(qint64 installmentId, Json payment)
{
    const QString path =
        QStringLiteral("/payment-plans/installments/") + seg(installmentId) + QStringLiteral("/mark-paid");
    auto pending = api().post(path, clean(payment));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

} // namespace pv
