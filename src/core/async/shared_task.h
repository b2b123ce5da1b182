#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <qcoro/qcorotask.h>
#include <type_traits>
#include <utility>
#include <vector>

namespace pv {

// One pending result awaited by any number of callers. A QCoro::Task can be
// awaited only once; a SharedTask runs the task once and hands every waiter
// its own copy of the value (or rethrows the failure to each of them).
// Copies of a SharedTask refer to the same pending result.
template<typename T>
class SharedTask
{
    using Value = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;

    struct State
    {
        Value value{};
        std::exception_ptr error;
        bool done = false;
        std::vector<std::coroutine_handle<>> waiters;
    };

    // Trivially destructible on purpose: g++ 12 may destroy the temporary
    // awaiter of a co_await expression twice, so it must own nothing.
    struct Completion
    {
        State *state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> waiter) { state->waiters.push_back(waiter); }
        void await_resume() const noexcept {}
    };

public:
    SharedTask() = default;
    explicit SharedTask(QCoro::Task<T> task)
        : _state(std::make_shared<State>())
    {
        (void)drive(std::move(task), _state);
    }

    // False for a default-constructed SharedTask.
    bool isValid() const { return bool(_state); }
    bool isDone() const { return _state && _state->done; }
    // Valid and not finished yet.
    bool isPending() const { return _state && !_state->done; }

    // A task of its own for each waiter: completes with a copy of the result.
    QCoro::Task<T> wait() const { return waitOn(_state); }

private:
    static QCoro::Task<void> drive(QCoro::Task<T> task, std::shared_ptr<State> state)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                state->value = true;
            } else {
                state->value.emplace(co_await std::move(task));
            }
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
        // A resumed waiter may add new waiters; those find `done` and do not suspend.
        std::vector<std::coroutine_handle<>> waiters = std::move(state->waiters);
        state->waiters.clear();
        for (std::coroutine_handle<> waiter : waiters)
            waiter.resume();
    }

    static QCoro::Task<T> waitOn(std::shared_ptr<State> state)
    {
        if (!state)
            throw std::logic_error("waiting on an empty SharedTask");
        co_await Completion{state.get()};
        if (state->error)
            std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>)
            co_return T(*state->value);
    }

    std::shared_ptr<State> _state;
};

} // namespace pv
