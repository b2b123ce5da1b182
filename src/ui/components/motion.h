#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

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

// A colour that eases to each new target over a duration (150 ms for the
// hover, press and focus looks of controls), ticked by the application clock.
// Paint code asks for the colour of the current state; when that target
// differs from the last one, a run starts from the colour shown now and the
// widget is repainted each frame until it ends. The first target, and every
// target under reduced motion, is taken at once.
class PvColorTween : public QObject
{
    Q_OBJECT
public:
    explicit PvColorTween(QWidget *widget, int durationMs = 150);
    ~PvColorTween() override;

    // The colour to paint for `target` (starts a run when the target changed).
    QColor operator()(const QColor &target);
    // The colour shown now, without changing the target.
    QColor current() const;
    bool isRunning() const;
    int duration() const { return _durationMs; }

private:
    qreal progress() const;

    QPointer<QWidget> _widget;
    int _durationMs;
    bool _has = false;
    QColor _from, _to;
    qint64 _startMs = 0;
    std::unique_ptr<Timer> _timer;
};

// Several named colours of one control eased together (background, border,
// text, ...): each slot is a PvColorTween of the same widget and duration.
class PvLookTween
{
public:
    explicit PvLookTween(QWidget *widget, int durationMs = 150) : _widget(widget), _durationMs(durationMs) {}
    QColor operator()(int slot, const QColor &target);
    bool isRunning() const;

private:
    QWidget *_widget;
    int _durationMs;
    std::vector<PvColorTween *> _slots;
};

} // namespace pv
