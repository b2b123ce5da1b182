#include "data/repositories/customers_repository.h"

namespace pv {

namespace {

QString customerPath(qint64 id, const char *tail = "")
{
    return QStringLiteral("/customers/") + BaseRepository::seg(id) + QLatin1String(tail);
}

std::optional<Json> queryOrNone(Json query)
{
    return query.empty() ? std::nullopt : std::optional<Json>(std::move(query));
}

} // namespace

QCoro::Task<Json> CustomersRepository::_get(QString path, std::optional<Json> query)
{
    ApiGetOptions options;
    if (query)
        options.withQuery(std::move(*query));
    auto pending = api().get(std::move(path), std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<Paginated<Customer>> CustomersRepository::list(CustomerListOptions options)
{
    Json query = Json::object();
    query["search"] = droppedWhenEmpty(options.search);
    query["per_page"] = nullable(options.perPage);
    query["page"] = nullable(options.page);
    auto pending = _get(QStringLiteral("/customers"), queryOrNone(clean(query)));
    const Json answer = co_await std::move(pending);
    co_return Paginated<Customer>::fromResponse(answer, Customer::fromJson, {"data", "customers"});
}

QCoro::Task<Customer> CustomersRepository::show(qint64 id)
{
    auto pending = _get(customerPath(id));
    const Json answer = co_await std::move(pending);
    co_return Customer::fromJson(block(answer, {"data", "customer"}));
}

QCoro::Task<CustomerFull> CustomersRepository::full(qint64 id)
{
    auto pending = _get(customerPath(id, "/full"));
    const Json answer = co_await std::move(pending);
    co_return CustomerFull::fromJson(block(answer, {"data"}));
}

QCoro::Task<PartyDetail> CustomersRepository::detail(qint64 id)
{
    auto pending = _get(customerPath(id, "/detail"));
    const Json answer = co_await std::move(pending);
    co_return PartyDetail::fromJson(answer);
}

QCoro::Task<ApiAck> CustomersRepository::create(Json body)
{
    ApiClient *client = &api();
    OnlineWrite send = [client, body]() { return client->post(QStringLiteral("/customers"), body); };
    OfflineWrite keep = [body](OfflineWriter &writer) { return writer.createCustomer(body); };
    auto pending = offlineFirst(std::move(send), std::move(keep));
    co_return co_await std::move(pending);
}

QCoro::Task<PartyFormMeta> CustomersRepository::formMeta(bool supplier)
{
    Json query = Json::object();
    query["kind"] = supplier ? "supplier" : "customer";
    auto pending = _get(QStringLiteral("/parties/form-meta"), std::move(query));
    const Json answer = co_await std::move(pending);
    co_return PartyFormMeta::fromJson(block(answer, {"data"}));
}

QCoro::Task<QList<VerificationLogEntry>> CustomersRepository::verificationLogs(qint64 id)
{
    Json query = Json::object();
    query["limit"] = 20;
    auto pending = _get(customerPath(id, "/verification-logs"), std::move(query));
    const Json answer = co_await std::move(pending);
    QList<VerificationLogEntry> entries;
    for (const Json &row : rows(answer, {"data"}))
        entries.append(VerificationLogEntry::fromJson(row));
    co_return entries;
}

QCoro::Task<std::optional<EnterpriseStatus>> CustomersRepository::checkVat(QString vat, bool refresh)
{
    Json body = Json::object();
    body["vat"] = vat.toStdString();
    body["refresh"] = refresh;
    auto pending = api().post(QStringLiteral("/enterprise-check"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return EnterpriseStatus::fromJsonOrNull(field(answer, "verdict"));
}

QCoro::Task<std::optional<EnterpriseStatus>> CustomersRepository::verifyStatus(qint64 id, bool refresh)
{
    Json body = Json::object();
    body["refresh"] = refresh;
    auto pending = api().post(customerPath(id, "/verify-status"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return EnterpriseStatus::fromJsonOrNull(field(answer, "verdict"));
}

QCoro::Task<Customer> CustomersRepository::verifyPeppol(qint64 id)
{
    auto pending = api().post(customerPath(id, "/peppol/verify"));
    const Json answer = co_await std::move(pending);
    const Json &data = field(answer, "data");
    const Json &value = data.is_null() ? field(answer, "customer") : data;
    if (value.is_object())
        co_return Customer::fromJson(value);
    auto again = show(id);
    co_return co_await std::move(again);
}

QCoro::Task<std::optional<RegistryCompany>> CustomersRepository::registryLookup(QString vat)
{
    Json query = Json::object();
    query["vat"] = vat.toStdString();
    Json answer;
    try {
        auto pending = _get(QStringLiteral("/parties/registry-lookup"), std::move(query));
        answer = co_await std::move(pending);
    } catch (const ApiException &error) {
        const int status = error.statusCode();
        if (status != 404 && status != 422 && status != 503)
            throw;
        answer = Json();
    }
    if (answer.is_null())
        co_return std::nullopt;
    co_return RegistryCompany::fromResponse(answer);
}

QCoro::Task<PeppolLookupResult> CustomersRepository::peppolLookup(QString vat)
{
    Json query = Json::object();
    query["vat"] = vat.toStdString();
    auto pending = _get(QStringLiteral("/parties/peppol-lookup"), std::move(query));
    const Json answer = co_await std::move(pending);
    co_return PeppolLookupResult::fromJson(answer);
}

QCoro::Task<CustomerListing> CustomersRepository::listing(std::optional<qint64> year)
{
    auto pending = _get(QStringLiteral("/customers/listing"), queryOrNone(clean(Json{{"year", nullable(year)}})));
    const Json answer = co_await std::move(pending);
    co_return CustomerListing::fromJson(answer);
}

QCoro::Task<QList<CustomerDeliveryAddress>> CustomersRepository::deliveryAddresses(qint64 id)
{
    auto pending = _get(customerPath(id, "/delivery-addresses"));
    const Json answer = co_await std::move(pending);
    const Json &data = field(answer, "data");
    co_return mapList(data.is_null() ? field(answer, "addresses") : data, CustomerDeliveryAddress::fromJson);
}

QCoro::Task<QList<CustomerNote>> CustomersRepository::notes(qint64 id)
{
    auto pending = _get(customerPath(id, "/notes"));
    const Json answer = co_await std::move(pending);
    const Json &data = field(answer, "data");
    co_return mapList(data.is_null() ? field(answer, "notes") : data, CustomerNote::fromJson);
}

} // namespace pv

// ---- Writes ------------------------------------------------------------------

namespace pv {

QCoro::Task<ApiAck> CustomersRepository::update(qint64 id, Json body)
{
    ApiClient *client = &api();
    const QString path = customerPath(id);
    OnlineWrite send = [client, path, body]() { return client->put(path, body); };
    OfflineWrite keep = [id, body](OfflineWriter &writer) { return writer.updateCustomer(id, body); };
    auto pending = offlineFirst(std::move(send), std::move(keep));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> CustomersRepository::remove(qint64 id)
{
    ApiClient *client = &api();
    const QString path = customerPath(id);
    OnlineWrite send = [client, path]() { return client->del(path); };
    OfflineWrite keep = [id](OfflineWriter &writer) { return writer.deleteCustomer(id); };
    auto pending = offlineFirst(std::move(send), std::move(keep));
    co_return co_await std::move(pending);
}

QCoro::Task<CustomerFull> CustomersRepository::createFull(Json body)
{
    auto pending = api().post(QStringLiteral("/customers/full"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return CustomerFull::fromJson(block(answer, {"data"}));
}

QCoro::Task<CustomerFull> CustomersRepository::updateFull(qint64 id, Json body)
{
    auto pending = api().put(customerPath(id, "/full"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return CustomerFull::fromJson(block(answer, {"data"}));
}

QCoro::Task<std::optional<QString>> CustomersRepository::uploadAvatarTo(ApiClient &api, QString path,
                                                                        QByteArray bytes, QString fileName)
{
    auto pending = api.postFile(std::move(path), std::move(bytes), QStringLiteral("profile_image"),
                                std::move(fileName));
    const Json answer = co_await std::move(pending);
    co_return asTextOrNull(field(answer, "url"));
}

QCoro::Task<std::optional<QString>> CustomersRepository::uploadAvatar(qint64 id, QByteArray bytes, QString fileName)
{
    return uploadAvatarTo(api(), customerPath(id, "/avatar"), std::move(bytes), std::move(fileName));
}

QCoro::Task<void> CustomersRepository::deleteAvatar(qint64 id)
{
    auto pending = api().del(customerPath(id, "/avatar"));
    co_await std::move(pending);
}

QCoro::Task<EnterpriseLinkResult> CustomersRepository::relinkEnterprise(qint64 id)
{
    auto pending = api().post(customerPath(id, "/relink-enterprise"));
    const Json answer = co_await std::move(pending);
    co_return EnterpriseLinkResult::fromJson(answer);
}

QCoro::Task<EnterpriseLinkResult> CustomersRepository::unlinkEnterprise(qint64 id)
{
    auto pending = api().post(customerPath(id, "/unlink-enterprise"));
    const Json answer = co_await std::move(pending);
    co_return EnterpriseLinkResult::fromJson(answer);
}

QCoro::Task<ApiAck> CustomersRepository::generatePassword(qint64 id)
{
    auto pending = ack(api().post(customerPath(id, "/generate-password")));
    co_return co_await std::move(pending);
}

QCoro::Task<CustomerDeliveryAddress> CustomersRepository::createDeliveryAddress(qint64 id, Json body)
{
    auto pending = api().post(customerPath(id, "/delivery-addresses"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return CustomerDeliveryAddress::fromJson(block(answer, {"data", "address"}));
}

QCoro::Task<CustomerDeliveryAddress> CustomersRepository::updateDeliveryAddress(qint64 id, qint64 addressId,
                                                                                 Json body)
{
    auto pending = api().put(customerPath(id, "/delivery-addresses/") + seg(addressId), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return CustomerDeliveryAddress::fromJson(block(answer, {"data", "address"}));
}

QCoro::Task<ApiAck> CustomersRepository::deleteDeliveryAddress(qint64 id, qint64 addressId)
{
    auto pending = ack(api().del(customerPath(id, "/delivery-addresses/") + seg(addressId)));
    co_return co_await std::move(pending);
}

QCoro::Task<CustomerDeliveryAddress> CustomersRepository::makeDefaultDeliveryAddress(qint64 id, qint64 addressId)
{
    auto pending = api().post(customerPath(id, "/delivery-addresses/") + seg(addressId) + QStringLiteral("/default"));
    const Json answer = co_await std::move(pending);
    co_return CustomerDeliveryAddress::fromJson(block(answer, {"data", "address"}));
}

QCoro::Task<CustomerNote> CustomersRepository::addNote(qint64 id, QString text)
{
    Json body = Json::object();
    body["body"] = text.toStdString();
    body["source"] = "app";
    auto pending = api().post(customerPath(id, "/notes"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return CustomerNote::fromJson(block(answer, {"data", "note"}));
}

QCoro::Task<ApiAck> CustomersRepository::deleteNote(qint64 noteId)
{
    auto pending = ack(api().del(QStringLiteral("/customer-notes/") + seg(noteId)));
    co_return co_await std::move(pending);
}

QCoro::Task<PartyCommunicationDetail> CustomersRepository::communication(QString kind, qint64 communicationId)
{
    // The kind comes from the server's history: one encoded segment all the same.
    const QString path = QStringLiteral("/communications/") + seg(kind) + QLatin1Char('/') + seg(communicationId);
    auto pending = _get(path);
    const Json answer = co_await std::move(pending);
    co_return PartyCommunicationDetail::fromJson(answer);
}

QCoro::Task<ApiAck> CustomersRepository::exportListingByEmail(QString type, std::optional<qint64> year)
{
    Json body = Json::object();
    body["year"] = nullable(year);
    body["type"] = type.toStdString();
    auto pending = ack(api().post(QStringLiteral("/customers/listing/export-email"), clean(body)));
    co_return co_await std::move(pending);
}

} // namespace pv
