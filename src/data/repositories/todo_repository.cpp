#include "data/repositories/todo_repository.h"

namespace pv {

QCoro::Task<TodoFeed> TodoRepository::list(std::optional<QString> filter)
{
    ApiGetOptions options;
    if (filter)
        options.withQuery(Json{{"filter", filter->toStdString()}});
    auto pending = api().get(QStringLiteral("/todo-tasks"), std::move(options));
    const Json answer = co_await std::move(pending);
    co_return TodoFeed::fromJson(answer);
}

QCoro::Task<TodoTask> TodoRepository::create(Json body)
{
    auto pending = api().post(QStringLiteral("/todo-tasks"), std::move(body));
    const Json answer = co_await std::move(pending);
    ackOf(answer);
    co_return TodoTask::fromJson(block(answer, {"task", "data"}));
}

} // namespace pv
