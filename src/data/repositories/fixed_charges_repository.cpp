#include "data/repositories/fixed_charges_repository.h"

namespace pv {

QCoro::Task<FixedChargesFeed> FixedChargesRepository::feed(qint64 pageSize, FeedArgs args)
{
    const Json query = clean(Json{{"search", trimmed(args.search)},
                                  {"status", trimmed(args.status)},
                                  {"category", trimmed(args.category)},
                                  {"supplier_id", nullable(args.supplierId)},
                                  {"frequency", trimmed(args.frequency)},
                                  {"sort", args.sort.toStdString()},
                                  {"sortOrder", args.ascending ? "asc" : "desc"},
                                  {"page", args.page},
                                  {"per_page", pageSize}});
    auto pending = api().get(QStringLiteral("/fixed-charges"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    FixedChargesFeed result;
    result.charges = mapList(rows(answer, {"data", "charges", "fixed_charges"}), FixedCharge::fromJson);
    const Json &stats = field(answer, "stats");
    result.stats = stats.is_object() ? FixedChargeStats::fromJson(stats) : FixedChargeStats::compute(result.charges);
    const std::optional<qint64> total = asIntOrNull(field(asMap(field(answer, "meta")), "total"));
    result.total = total.value_or(result.charges.size());
    co_return result;
}

QCoro::Task<QList<FixedChargeSuggestion>> FixedChargesRepository::detect()
{
    auto pending = api().get(QStringLiteral("/fixed-charges/detect"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"suggestions", "data"}), FixedChargeSuggestion::fromJson);
}

QCoro::Task<ApiAck> FixedChargesRepository::create(Json body)
{
    auto pending = api().post(QStringLiteral("/fixed-charges"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> FixedChargesRepository::update(qint64 id, Json body)
{
    auto pending = api().put(QStringLiteral("/fixed-charges/") + seg(id), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> FixedChargesRepository::remove(qint64 id)
{
    auto pending = api().del(QStringLiteral("/fixed-charges/") + seg(id));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

} // namespace pv
