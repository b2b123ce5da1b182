#include "data/repositories/transactions_repository.h"

#include "data/repositories/bank_repository.h"

namespace pv {

QCoro::Task<Paginated<Transaction>> TransactionsRepository::list(ListArgs args)
{
    Json query{{"page", nullable(args.page)},
               {"per_page", nullable(args.perPage)},
               {"from", args.from ? text(apiDate(*args.from)) : Json()},
               {"to", args.to ? text(apiDate(*args.to)) : Json()},
               {"payment_type_id", nullable(args.paymentTypeId)},
               {"search", droppedWhenEmpty(args.search)}};
    if (args.extra)
        BankRepository::merge(query, *args.extra);
    query = clean(query);
    ApiGetOptions options;
    if (!query.empty())
        options.withQuery(query);
    auto pending = api().get(QStringLiteral("/transactions"), std::move(options));
    const Json answer = co_await std::move(pending);
    co_return Paginated<Transaction>::fromResponse(answer, Transaction::fromJson, {"data", "transactions"});
}

QCoro::Task<TransactionsMeta> TransactionsRepository::meta()
{
    auto pending = api().get(QStringLiteral("/transactions"), ApiGetOptions().withQuery(Json{{"per_page", 1}}));
    const Json answer = co_await std::move(pending);
    co_return TransactionsMeta::fromJson(asMap(field(answer, "meta")));
}

QCoro::Task<ApiAck> TransactionsRepository::remove(qint64 id)
{
    auto pending = api().del(QStringLiteral("/transactions/") + seg(id));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

} // namespace pv
