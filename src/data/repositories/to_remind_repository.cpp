#include "data/repositories/to_remind_repository.h"

namespace pv {

QCoro::Task<ToRemindFeed> ToRemindRepository::list(ToRemindQuery query, qint64 page, qint64 pageSize)
{
    Json map = query.toQuery();
    map["page"] = page;
    map["per_page"] = pageSize;
    auto pending = api().get(QStringLiteral("/to-remind"), ApiGetOptions().withQuery(clean(map)));
    const Json answer = co_await std::move(pending);
    co_return ToRemindFeed::fromJson(answer);
}

QCoro::Task<QList<ToRemindClosed>> ToRemindRepository::closed()
{
    auto pending = api().get(QStringLiteral("/to-remind/closed"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"items"}), ToRemindClosed::fromJson);
}

} // namespace pv
