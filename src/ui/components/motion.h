#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace pv {

class Timer;

// The application's own reduced-motion setting (the desktop platform offers
// none): when on, every control and overlay jumps to its end state.
class PvMotion : public QObject
{
    Q_OBJECT
public:
    static bool reduced();
    static void setReduced(bool reduced);
    // Tells controls with endless motion (backdrops, floating pictures) to
    // stop or resume when the setting changes.
    static PvMotion &notifier();

signals:
    void changed(bool reduced);

private:
    PvMotion() = default;
};

// Easing curves the controls use, on t in 0..1.
namespace PvEase {
qreal outCubic(qreal t);
qreal inCubic(qreal t);
qreal out(qreal t);
qreal outBack(qreal t);
} // namespace PvEase

// A value running from 0 to 1 (or back) over a duration, ticked by the
// application clock so that tests move it with a fake clock.
class PvAnimation : public QObject
{
    Q_OBJECT
public:
    explicit PvAnimation(int durationMs, QObject *parent = nullptr);
    ~PvAnimation() override;

    qreal value() const { return _value; }
    bool isRunning() const;
    int duration() const { return _durationMs; }
    void setDuration(int ms) { _durationMs = ms; }

    // Runs towards 1 (forward) or 0 from the current value; instant under
    // reduced motion or with a zero duration.
    void forward();
    void reverse();
    void setValue(qreal value);

signals:
    void valueChanged(qreal value);
    void finished();

private:
    void runTo(qreal target);
    void tick();

    int _durationMs;
    qreal _value = 0;
    qreal _from = 0;
    qreal _target = 0;
    qint64 _startMs = 0;
    std::unique_ptr<Timer> _timer;
};

// An endless repeating phase in 0..1 over a period, for loaders and shimmer,
// ticked by the application clock while running; frozen at 0 under reduced motion.
class PvLoop : public QObject
{
    Q_OBJECT
public:
    explicit PvLoop(int periodMs, QObject *parent = nullptr);
    ~PvLoop() override;
    qreal value() const;
    void start();
    void stop();
    bool isRunning() const;

signals:
    void ticked();

private:
    int _periodMs;
    qint64 _startMs = 0;
    std::unique_ptr<Timer> _timer;
};

} // namespace pv
