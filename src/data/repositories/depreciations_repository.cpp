#include "data/repositories/depreciations_repository.h"

#include "data/repositories/refusals.h"

namespace pv {

QCoro::Task<DepreciationsFeed> DepreciationsRepository::list(std::optional<QString> category, QString search,
                                                             std::optional<QString> status)
{
    const Json query = clean(Json{{"status", droppedWhenEmpty(status)},
                                  {"category", droppedWhenEmpty(category)},
                                  {"search", trimmed(search)}});
    auto pending = api().get(QStringLiteral("/depreciations"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return DepreciationsFeed::fromJson(answer);
}

QCoro::Task<DepreciationDetail> DepreciationsRepository::show(qint64 id)
{
    auto pending = api().get(QStringLiteral("/depreciations/") + seg(id));
    const Json answer = co_await std::move(pending);
    co_return DepreciationDetail::fromJson(answer);
}

QCoro::Task<DepreciationSuggestions> DepreciationsRepository::detect()
{
    auto pending = api().get(QStringLiteral("/depreciations/detect"));
    const Json answer = co_await std::move(pending);
    co_return DepreciationSuggestions::fromJson(answer);
}

QCoro::Task<Depreciation> DepreciationsRepository::create(Json body)
{
    auto pending = api().post(QStringLiteral("/depreciations"), std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return Depreciation::fromJson(block(answer, {"depreciation", "data"}));
}

QCoro::Task<ApiAck> DepreciationsRepository::remove(qint64 id)
{
    auto pending = api().del(QStringLiteral("/depreciations/") + seg(id));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

} // namespace pv
