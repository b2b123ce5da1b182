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

namespace pv {

QCoro::Task<TodoTask> TodoRepository::update(qint64 id, Json body)
{
    auto pending = api().put(QStringLiteral("/todo-tasks/") + seg(id), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return TodoTask::fromJson(block(answer, {"task", "data"}));
}

QCoro::Task<ApiAck> TodoRepository::remove(qint64 id)
{
    auto pending = ack(api().del(QStringLiteral("/todo-tasks/") + seg(id)));
    co_return co_await std::move(pending);
}

QCoro::Task<TodoTask> TodoRepository::toggle(qint64 id)
{
    auto pending = api().post(QStringLiteral("/todo-tasks/") + seg(id) + QStringLiteral("/toggle"));
    const Json answer = co_await std::move(pending);
    co_return TodoTask::fromJson(block(answer, {"task", "data"}));
}

QCoro::Task<TodoTask> TodoRepository::setCompleted(qint64 id, bool completed)
{
    Json body = Json::object();
    body["completed"] = completed;
    auto pending = api().post(QStringLiteral("/todo-tasks/") + seg(id) + QStringLiteral("/toggle"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return TodoTask::fromJson(block(answer, {"task", "data"}));
}

} // namespace pv
