#include "core/clock.h"
#include "core/process/process_state.h"

#include <QTimer>
#include <qcoro/qcorosignal.h>

namespace pv {

namespace {

class SystemTimer final : public Timer
{
public:
    SystemTimer()
    {
        _timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&_timer, &QTimer::timeout, this, &Timer::timeout);
    }

    void start(std::chrono::milliseconds interval) override
    {
        _timer.setSingleShot(_singleShot);
        _timer.start(interval);
    }
    void stop() override { _timer.stop(); }
    bool isActive() const override { return _timer.isActive(); }
    std::chrono::milliseconds interval() const override { return _timer.intervalAsDuration(); }

private:
    QTimer _timer;
};

Clock *installedClock = nullptr;

} // namespace

QCoro::Task<void> Clock::sleep(std::chrono::milliseconds duration)
{
    // The timer lives in this coroutine's frame, so it is gone once the sleep ends.
    std::unique_ptr<Timer> timer = createTimer();
    timer->setSingleShot(true);
    timer->start(duration);
    co_await qCoro(timer.get(), &Timer::timeout);
}

Clock &Clock::instance()
{
    static SystemClock systemClock;
    return installedClock ? *installedClock : systemClock;
}

void Clock::setInstance(Clock *clock) { installedClock = clock; }

static const ProcessReset clockReset("Clock::instance", [] { installedClock = nullptr; });

QDateTime SystemClock::now() const { return QDateTime::currentDateTimeUtc(); }

std::unique_ptr<Timer> SystemClock::createTimer()
{
    return std::make_unique<SystemTimer>();
}

} // namespace pv
