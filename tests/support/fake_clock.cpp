#include "support/fake_clock.h"

#include <QCoreApplication>
#include <algorithm>

namespace pv::test {

FakeClock::FakeClock(QDateTime start)
    : _now(start.toUTC())
{
    Clock::setInstance(this);
}

FakeClock::~FakeClock()
{
    for (FakeTimer *timer : _timers)
        timer->_clock = nullptr;
    if (&Clock::instance() == this)
        Clock::setInstance(nullptr);
}

std::unique_ptr<Timer> FakeClock::createTimer() { return std::make_unique<FakeTimer>(this); }

void FakeClock::registerTimer(FakeTimer *timer) { _timers.push_back(timer); }

void FakeClock::unregisterTimer(FakeTimer *timer) { std::erase(_timers, timer); }

int FakeClock::activeTimers() const
{
    return int(std::count_if(_timers.begin(), _timers.end(), [](FakeTimer *t) { return t->_active; }));
}

bool FakeClock::hasActiveTimer(std::chrono::milliseconds interval) const
{
    return std::any_of(_timers.begin(), _timers.end(),
                       [interval](FakeTimer *t) { return t->_active && t->_interval == interval; });
}

void FakeClock::settle()
{
    // Awaiters of a signal resume through a queued call: let them run (and
    // start their next timers) before time moves on.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void FakeClock::advance(std::chrono::milliseconds by)
{
    const QDateTime target = _now.addMSecs(by.count());
    // Bounded so that a zero-interval repeating timer cannot spin for ever.
    for (int fired = 0; fired < 100000; ++fired) {
        FakeTimer *next = nullptr;
        for (FakeTimer *timer : _timers) {
            if (!timer->_active || timer->_due > target)
                continue;
            if (!next || timer->_due < next->_due
                || (timer->_due == next->_due && timer->_order < next->_order))
                next = timer;
        }
        if (!next)
            break;
        _now = std::max(_now, next->_due);
        if (next->isSingleShot()) {
            next->_active = false;
        } else {
            next->_due = next->_due.addMSecs(std::max<qint64>(1, next->_interval.count()));
            next->_order = ++_sequence;
        }
        emit next->timeout();
        settle();
    }
    _now = target;
    settle();
}

FakeTimer::FakeTimer(FakeClock *clock)
    : _clock(clock)
{
    _clock->registerTimer(this);
}

FakeTimer::~FakeTimer()
{
    if (_clock)
        _clock->unregisterTimer(this);
}

void FakeTimer::start(std::chrono::milliseconds interval)
{
    _interval = interval;
    _active = _clock != nullptr;
    if (_clock) {
        _due = _clock->now().addMSecs(interval.count());
        _order = ++_clock->_sequence;
    }
}

} // namespace pv::test
