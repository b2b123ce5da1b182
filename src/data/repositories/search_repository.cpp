#include "data/repositories/search_repository.h"
#include "core/async/copied.h"

#include <algorithm>

namespace pv {

QCoro::Task<QList<SearchType>> SearchRepository::_readTypes()
{
    std::weak_ptr<int> alive = _alive;
    std::exception_ptr failure;
    QList<SearchType> list;
    try {
        auto pending = api().get(QStringLiteral("/search/types"));
        const Json answer = co_await std::move(pending);
        list = mapList(rows(answer, {"types"}), SearchType::fromJson);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (!alive.expired())
            _typesRequest = {};
        std::rethrow_exception(failure);
    }
    if (!alive.expired()) {
        _typesRequest = {};
        _cachedTypes = list;
    }
    co_return list;
}

QCoro::Task<QList<SearchType>> SearchRepository::types()
{
    if (_cachedTypes)
        co_return copied(*_cachedTypes);
    if (!_typesRequest.isPending())
        _typesRequest = SharedTask<QList<SearchType>>(_readTypes());
    // A copy: the member may be reset while this caller waits.
    SharedTask<QList<SearchType>> shared = _typesRequest;
    auto waiting = shared.wait();
    co_return co_await std::move(waiting);
}

QCoro::Task<SearchResult> SearchRepository::search(QString term, std::optional<qint64> limit, QStringList kinds)
{
    Json query = Json::object();
    query["q"] = term.toStdString();
    query["types"] = kinds.isEmpty() ? Json() : Json(kinds.join(QLatin1Char(',')).toStdString());
    query["limit"] = limit ? Json(std::clamp<qint64>(*limit, 1, 20)) : Json();
    auto pending = api().get(QStringLiteral("/search"), ApiGetOptions().withQuery(clean(query)));
    const Json answer = co_await std::move(pending);
    co_return SearchResult::fromJson(answer);
}

} // namespace pv
