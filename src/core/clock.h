#pragma once

#include <QDateTime>
#include <QObject>
#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>

namespace pv {

// A timer whose time source is the clock that made it, so that tests can move
// time forward without waiting.
class Timer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~Timer() override = default;

    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual std::chrono::milliseconds interval() const = 0;

    void setSingleShot(bool singleShot) { _singleShot = singleShot; }
    bool isSingleShot() const { return _singleShot; }

signals:
    void timeout();

protected:
    bool _singleShot = false;
};

// Time for all application logic: the wall clock, timers and sleeps.
class Clock
{
public:
    virtual ~Clock() = default;

    // Current wall-clock time in UTC.
    virtual QDateTime now() const = 0;
    qint64 nowMs() const { return now().toMSecsSinceEpoch(); }

    virtual std::unique_ptr<Timer> createTimer() = 0;

    // Completes after `duration` of this clock's time has passed.
    QCoro::Task<void> sleep(std::chrono::milliseconds duration);

    // The process-wide clock: the system clock unless a test installed another.
    static Clock &instance();
    // nullptr restores the system clock. The caller keeps ownership.
    static void setInstance(Clock *clock);
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
    std::unique_ptr<Timer> createTimer() override;
};

} // namespace pv
