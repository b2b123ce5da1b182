#include "data/repositories/api_keys_repository.h"

namespace pv {

QCoro::Task<ApiKeysFeed> ApiKeysRepository::feed()
{
    auto pending = api().get(QStringLiteral("/api-keys"));
    const Json answer = co_await std::move(pending);
    ApiKeysFeed result = ApiKeysFeed::fromAnswer(answer);
    result.keys = mapList(rows(answer, {"api_keys", "data"}), ApiKey::fromJson);
    co_return result;
}

} // namespace pv
