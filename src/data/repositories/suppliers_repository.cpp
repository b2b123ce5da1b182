#include "data/repositories/suppliers_repository.h"

namespace pv {

QCoro::Task<Paginated<Supplier>> SuppliersRepository::list(SupplierListOptions options)
{
    Json query = Json::object();
    query["search"] = droppedWhenEmpty(options.search);
    query["per_page"] = nullable(options.perPage);
    query["page"] = nullable(options.page);
    query["archived"] = options.archived ? Json(*options.archived ? 1 : 0) : Json();
    query = clean(query);
    ApiGetOptions get;
    if (!query.empty())
        get.withQuery(std::move(query));
    auto pending = api().get(QStringLiteral("/suppliers"), std::move(get));
    const Json answer = co_await std::move(pending);
    co_return Paginated<Supplier>::fromResponse(answer, Supplier::fromJson, {"data", "suppliers"});
}

QCoro::Task<Supplier> SuppliersRepository::show(qint64 id)
{
    auto pending = api().get(QStringLiteral("/suppliers/") + seg(id));
    const Json answer = co_await std::move(pending);
    co_return Supplier::fromJson(block(answer, {"data", "supplier"}));
}

QCoro::Task<PartyDetail> SuppliersRepository::detail(qint64 id)
{
    auto pending = api().get(QStringLiteral("/suppliers/") + seg(id) + QStringLiteral("/detail"));
    const Json answer = co_await std::move(pending);
    co_return PartyDetail::fromJson(answer);
}

QCoro::Task<ApiAck> SuppliersRepository::create(Json body)
{
    ApiClient *client = &api();
    OnlineWrite send = [client, body]() { return client->post(QStringLiteral("/suppliers"), body); };
    OfflineWrite keep = [body](OfflineWriter &writer) { return writer.createSupplier(body); };
    auto pending = offlineFirst(std::move(send), std::move(keep));
    co_return co_await std::move(pending);
}

} // namespace pv
