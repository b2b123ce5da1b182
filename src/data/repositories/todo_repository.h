#pragma once

#include "data/models/todo/todo_task.h"
#include "data/repositories/base_repository.h"

namespace pv {

// The user's to-do tasks.
class TodoRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<TodoFeed> list(std::optional<QString> filter = std::nullopt);
    QCoro::Task<TodoTask> create(Json body);
    QCoro::Task<TodoTask> update(qint64 id, Json body);
    QCoro::Task<ApiAck> remove(qint64 id);
    // Both post to the same path; only setCompleted sends a body.
    QCoro::Task<TodoTask> toggle(qint64 id);
    QCoro::Task<TodoTask> setCompleted(qint64 id, bool completed);
};

} // namespace pv
