#include "data/repositories/api_keys_repository.h"

#include "data/repositories/refusals.h"

namespace pv {

QCoro::Task<ApiKeysFeed> ApiKeysRepository::feed()
{
    auto pending = api().get(QStringLiteral("/api-keys"));
    const Json answer = co_await std::move(pending);
    ApiKeysFeed result = ApiKeysFeed::fromAnswer(answer);
    result.keys = mapList(rows(answer, {"api_keys", "data"}), ApiKey::fromJson);
    co_return result;
}

QCoro::Task<ApiKeySecret> ApiKeysRepository::create(QString name, Json permissions)
{
    Json body{{"name", name.toStdString()}, {"permissions", std::move(permissions)}};
    auto pending = api().post(QStringLiteral("/api-keys"), std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return ApiKeySecret::fromAnswer(answer, false);
}

QCoro::Task<std::optional<ApiKey>> ApiKeysRepository::update(qint64 id, QString name, Json permissions)
{
    Json body{{"name", name.toStdString()}, {"permissions", std::move(permissions)}};
    auto pending = api().put(QStringLiteral("/api-keys/") + seg(id), std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    const Json &key = field(answer, "api_key");
    if (!key.is_object())
        co_return std::nullopt;
    co_return ApiKey::fromJson(key);
}

QCoro::Task<bool> ApiKeysRepository::toggle(qint64 id)
{
    auto pending = api().post(QStringLiteral("/api-keys/") + seg(id) + QStringLiteral("/toggle"));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return asBool(field(answer, "is_active"), false);
}

QCoro::Task<ApiKeySecret> ApiKeysRepository::regenerate(qint64 id)
{
    auto pending = api().post(QStringLiteral("/api-keys/") + seg(id) + QStringLiteral("/regenerate"));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return ApiKeySecret::fromAnswer(answer, true);
}

QCoro::Task<ApiAck> ApiKeysRepository::remove(qint64 id)
{
    auto pending = api().del(QStringLiteral("/api-keys/") + seg(id));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

} // namespace pv
