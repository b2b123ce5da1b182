#pragma once

#include "core/clock.h"

#include <QDateTime>
#include <chrono>
#include <vector>

namespace pv::test {

class FakeTimer;

// A clock that stands still until the test moves it. Timers fire in due order
// while advance() walks time forward; nothing waits for real.
// Installs itself as the process clock for its lifetime.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC));
    ~FakeClock() override;

    QDateTime now() const override { return _now; }
    std::unique_ptr<Timer> createTimer() override;

    void setNow(const QDateTime &now) { _now = now.toUTC(); }
    // Moves time forward, firing every timer that falls due on the way.
    void advance(std::chrono::milliseconds by);
    // Runs the queued work that fired timers released.
    static void settle();
    // Number of timers currently running.
    int activeTimers() const;
    // Whether a running timer was started with this interval (a sleep of a
    // known length has begun).
    bool hasActiveTimer(std::chrono::milliseconds interval) const;

private:
    friend class FakeTimer;
    void registerTimer(FakeTimer *timer);
    void unregisterTimer(FakeTimer *timer);

    QDateTime _now;
    std::vector<FakeTimer *> _timers;
    quint64 _sequence = 0;
};

class FakeTimer final : public Timer
{
    Q_OBJECT
public:
    explicit FakeTimer(FakeClock *clock);
    ~FakeTimer() override;

    void start(std::chrono::milliseconds interval) override;
    void stop() override { _active = false; }
    bool isActive() const override { return _active; }
    std::chrono::milliseconds interval() const override { return _interval; }

private:
    friend class FakeClock;
    FakeClock *_clock;
    std::chrono::milliseconds _interval{0};
    QDateTime _due;
    quint64 _order = 0;
    bool _active = false;
};

} // namespace pv::test
