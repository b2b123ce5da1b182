#pragma once

#include "support/run_task.h"

#include <QTest>
#include <chrono>
#include <functional>
#include <memory>

namespace pv::test {

// A task started now and left running while the test does other things.
class TaskRunner
{
public:
    explicit TaskRunner(QCoro::Task<void> task)
        : _state(std::make_shared<detail::TaskState<void>>())
        , _driver(detail::drive<void>(std::move(task), _state))
    {
    }
    bool done() const { return _state->done; }
    std::exception_ptr error() const { return _state->error; }
    // Runs the event loop until the task is done, at most `limit` of real time.
    bool wait(std::chrono::milliseconds limit = std::chrono::seconds(10)) const
    {
        return waitUntil([this] { return _state->done; }, limit);
    }

    static bool waitUntil(const std::function<bool()> &condition,
                          std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            QTest::qWait(2);
        }
        return true;
    }

private:
    std::shared_ptr<detail::TaskState<void>> _state;
    QCoro::Task<void> _driver;
};

} // namespace pv::test
