#include "data/repositories/activity_log_repository.h"

namespace pv {

QString ActivityLogRepository::_ymd(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QCoro::Task<ActivityLogPage> ActivityLogRepository::list(ListArgs args)
{
    const Json query = clean(Json{{"type", droppedWhenEmpty(args.type)},
                                  {"date_from", args.from ? text(_ymd(*args.from)) : Json()},
                                  {"date_to", args.to ? text(_ymd(*args.to)) : Json()},
                                  {"search", trimmed(args.search)},
                                  {"page", QString::number(args.page).toStdString()},
                                  {"per_page", QString::number(args.pageSize).toStdString()},
                                  {"with_stats", args.withStats ? Json("1") : Json()}});
    auto pending = api().get(QStringLiteral("/activity-logs"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return ActivityLogPage::fromJson(answer);
}

} // namespace pv
