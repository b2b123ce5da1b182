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

} // namespace pv
