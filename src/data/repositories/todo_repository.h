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
};

} // namespace pv
