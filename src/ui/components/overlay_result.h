#pragma once

#include <coroutine>
#include "core/async/copied.h"
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>
#include <vector>

namespace pv {

// The result of one overlay: completed exactly once (later completions are
// ignored), awaited by any number of tasks, each of which gets a copy.
template<typename T>
class PvOverlayResult
{
    struct State
    {
        std::optional<T> value;
        bool done = false;
        std::vector<std::coroutine_handle<>> waiters;
    };

    // Owns nothing: g++ 12 may destroy the awaiter temporary twice.
    struct Completion
    {
        State *state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) { state->waiters.push_back(h); }
        void await_resume() const noexcept {}
    };

public:
    PvOverlayResult() : _state(std::make_shared<State>()) {}

    bool isDone() const { return _state->done; }

    // Returns false when the result was already complete.
    bool complete(std::optional<T> value)
    {
        if (_state->done)
            return false;
        _state->done = true;
        _state->value = std::move(value);
        auto waiters = std::move(_state->waiters);
        _state->waiters.clear();
        for (auto h : waiters)
            h.resume();
        return true;
    }

    QCoro::Task<std::optional<T>> wait() const { return waitOn(_state); }

private:
    static QCoro::Task<std::optional<T>> waitOn(std::shared_ptr<State> state)
    {
        co_await Completion{state.get()};
        co_return copied(state->value);
    }

    std::shared_ptr<State> _state;
};

} // namespace pv
