#include "data/repositories/customer_groups_repository.h"

namespace pv {

namespace {

QString groupPath(const QString &token, const char *tail = "")
{
    return QStringLiteral("/customer-groups/") + BaseRepository::seg(token) + QLatin1String(tail);
}

const ApiException *apiError(const std::exception_ptr &error)
{
    if (!error)
        return nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        // The exception object outlives this frame: `error` owns it.
        return &e;
    } catch (...) {
        return nullptr;
    }
}

} // namespace

bool CustomerGroupsRepository::isGroupNotFound(const std::exception_ptr &error)
{
    const ApiException *e = apiError(error);
    return e && e->statusCode() == 404 && e->code() && *e->code() == QLatin1String("group_not_found");
}

bool CustomerGroupsRepository::isUnavailable(const std::exception_ptr &error)
{
    const ApiException *e = apiError(error);
    return e && (e->statusCode() == 404 || e->statusCode() == 405) && !e->code();
}

QCoro::Task<Paginated<CustomerGroup>> CustomerGroupsRepository::list(qint64 page, std::optional<QString> search)
{
    Json query = Json::object();
    query["search"] = trimmed(search);
    query["page"] = page >= 2 ? Json(page) : Json();
    query = clean(query);
    ApiGetOptions options;
    if (!query.empty())
        options.withQuery(std::move(query));
    auto pending = api().get(QStringLiteral("/customer-groups"), std::move(options));
    const Json answer = co_await std::move(pending);
    co_return Paginated<CustomerGroup>::fromResponse(answer, CustomerGroup::fromJson, {"groups", "data"});
}

QCoro::Task<QList<CustomerGroupMember>> CustomerGroupsRepository::members(QString token)
{
    auto pending = api().get(groupPath(token, "/members"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data", "members"}), CustomerGroupMember::fromJson);
}

QCoro::Task<std::optional<CustomerGroup>> CustomerGroupsRepository::findByToken(QString token)
{
    std::exception_ptr failure;
    Json answer;
    try {
        auto pending = api().get(groupPath(token));
        answer = co_await std::move(pending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        const std::optional<Json> group = asMapOrNull(field(answer, "group"));
        if (!group)
            co_return std::nullopt;
        co_return CustomerGroup::fromJson(*group);
    }
    if (isGroupNotFound(failure))
        co_return std::nullopt;
    if (!isUnavailable(failure))
        std::rethrow_exception(failure);

    for (qint64 page = 1; page <= kMaxScannedPages; ++page) {
        auto pending = list(page);
        const Paginated<CustomerGroup> groups = co_await std::move(pending);
        for (const CustomerGroup &group : groups.items) {
            if (group.token == token)
                co_return group;
        }
        if (!groups.hasMore)
            break;
    }
    co_return std::nullopt;
}

QCoro::Task<ApiAck> CustomerGroupsRepository::create(Json body)
{
    auto pending = ack(api().post(QStringLiteral("/customer-groups"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> CustomerGroupsRepository::update(QString token, Json body)
{
    auto pending = ack(api().put(groupPath(token), std::move(body)));
    co_return co_await std::move(pending);
}

} // namespace pv

namespace pv {

QCoro::Task<ApiAck> CustomerGroupsRepository::remove(QString token)
{
    auto pending = ack(api().del(groupPath(token)));
    co_return co_await std::move(pending);
}

QCoro::Task<std::optional<qint64>> CustomerGroupsRepository::addMember(QString token, qint64 customerId)
{
    Json body = Json::object();
    body["customer_id"] = customerId;
    auto pending = api().post(groupPath(token, "/add-member"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return asIntOrNull(field(answer, "count"));
}

QCoro::Task<std::optional<qint64>> CustomerGroupsRepository::removeMember(QString token, qint64 customerId)
{
    Json body = Json::object();
    body["customer_id"] = customerId;
    auto pending = api().post(groupPath(token, "/remove-member"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return asIntOrNull(field(answer, "count"));
}

QCoro::Task<QList<CustomerGroupMember>> CustomerGroupsRepository::searchCustomers(QString token, QString search)
{
    const QString text = search.trimmed();
    if (text.size() < 2)
        co_return QList<CustomerGroupMember>();
    Json query = Json::object();
    query["q"] = text.toStdString();
    auto pending = api().get(groupPath(token, "/search-customers"), ApiGetOptions().withQuery(std::move(query)));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data", "customers"}), CustomerGroupMember::fromJson);
}

} // namespace pv
