#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace pv {
class Timer;
}

namespace pv::questionnaire {

// Runs only the last action of a burst, `delay` after it, on the process clock.
class Debouncer
{
public:
    explicit Debouncer(std::chrono::milliseconds delay);
    ~Debouncer();
    Debouncer(const Debouncer &) = delete;
    Debouncer &operator=(const Debouncer &) = delete;

    void call(std::function<void()> action);
    void cancel();
    bool isPending() const;
    std::chrono::milliseconds delay() const { return _delay; }

private:
    std::chrono::milliseconds _delay;
    std::unique_ptr<Timer> _timer;
    std::function<void()> _action;
};

} // namespace pv::questionnaire
