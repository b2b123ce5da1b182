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

// ---- Writes and their reads ----------------------------------------------------

#include "data/repositories/customers_repository.h"

namespace pv {

namespace {

QString supplierPath(qint64 id, const char *tail = "")
{
    return QStringLiteral("/suppliers/") + BaseRepository::seg(id) + QLatin1String(tail);
}

} // namespace

QCoro::Task<ApiAck> SuppliersRepository::update(qint64 id, Json body)
{
    ApiClient *client = &api();
    const QString path = supplierPath(id);
    OnlineWrite send = [client, path, body]() { return client->put(path, body); };
    OfflineWrite keep = [id, body](OfflineWriter &writer) { return writer.updateSupplier(id, body); };
    auto pending = offlineFirst(std::move(send), std::move(keep));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> SuppliersRepository::remove(qint64 id)
{
    ApiClient *client = &api();
    const QString path = supplierPath(id);
    OnlineWrite send = [client, path]() { return client->del(path); };
    OfflineWrite keep = [id](OfflineWriter &writer) { return writer.deleteSupplier(id); };
    auto pending = offlineFirst(std::move(send), std::move(keep));
    co_return co_await std::move(pending);
}

QCoro::Task<SupplierFull> SuppliersRepository::full(qint64 id)
{
    auto pending = api().get(supplierPath(id, "/full"));
    const Json answer = co_await std::move(pending);
    co_return SupplierFull::fromJson(block(answer, {"data"}));
}

QCoro::Task<SupplierFull> SuppliersRepository::createFull(Json body)
{
    auto pending = api().post(QStringLiteral("/suppliers/full"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return SupplierFull::fromJson(block(answer, {"data"}));
}

QCoro::Task<SupplierFull> SuppliersRepository::updateFull(qint64 id, Json body)
{
    auto pending = api().put(supplierPath(id, "/full"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return SupplierFull::fromJson(block(answer, {"data"}));
}

QCoro::Task<std::optional<QString>> SuppliersRepository::uploadAvatar(qint64 id, QByteArray bytes, QString fileName)
{
    return CustomersRepository::uploadAvatarTo(api(), supplierPath(id, "/avatar"), std::move(bytes),
                                               std::move(fileName));
}

QCoro::Task<void> SuppliersRepository::deleteAvatar(qint64 id)
{
    auto pending = api().del(supplierPath(id, "/avatar"));
    co_await std::move(pending);
}

QCoro::Task<EnterpriseLinkResult> SuppliersRepository::relinkEnterprise(qint64 id)
{
    auto pending = api().post(supplierPath(id, "/relink-enterprise"));
    const Json answer = co_await std::move(pending);
    co_return EnterpriseLinkResult::fromJson(answer);
}

QCoro::Task<EnterpriseLinkResult> SuppliersRepository::unlinkEnterprise(qint64 id)
{
    auto pending = api().post(supplierPath(id, "/unlink-enterprise"));
    const Json answer = co_await std::move(pending);
    co_return EnterpriseLinkResult::fromJson(answer);
}

QCoro::Task<QList<VerificationLogEntry>> SuppliersRepository::verificationLogs(qint64 id)
{
    Json query = Json::object();
    query["limit"] = 20;
    auto pending = api().get(supplierPath(id, "/verification-logs"), ApiGetOptions().withQuery(std::move(query)));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data"}), VerificationLogEntry::fromJson);
}

QCoro::Task<std::optional<EnterpriseStatus>> SuppliersRepository::verifyStatus(qint64 id, bool refresh)
{
    Json body = Json::object();
    body["refresh"] = refresh;
    auto pending = api().post(supplierPath(id, "/verify-status"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return EnterpriseStatus::fromJsonOrNull(field(answer, "verdict"));
}

} // namespace pv
