#include "ui/components/motion.h"

#include "core/clock.h"

#include <QWidget>
#include <QtMath>
#include <algorithm>
#include <chrono>

namespace pv {

namespace {
bool g_reduced = false;
constexpr int kFrameMs = 16;
} // namespace

bool PvMotion::reduced() { return g_reduced; }

void PvMotion::setReduced(bool reduced)
{
    if (g_reduced == reduced)
        return;
    g_reduced = reduced;
    emit notifier().changed(reduced);
}

PvMotion &PvMotion::notifier()
{
    static PvMotion *one = new PvMotion;
    return *one;
}

namespace PvEase {
qreal outCubic(qreal t) { const qreal u = 1 - t; return 1 - u * u * u; }
qreal inCubic(qreal t) { return t * t * t; }
qreal out(qreal t) { return 1 - (1 - t) * (1 - t); }
qreal outBack(qreal t)
{
    const qreal c1 = 1.70158, c3 = c1 + 1;
    return 1 + c3 * qPow(t - 1, 3) + c1 * qPow(t - 1, 2);
}
} // namespace PvEase

PvAnimation::PvAnimation(int durationMs, QObject *parent)
    : QObject(parent), _durationMs(durationMs)
{
}

PvAnimation::~PvAnimation() = default;

bool PvAnimation::isRunning() const { return _timer && _timer->isActive(); }

void PvAnimation::forward() { runTo(1); }
void PvAnimation::reverse() { runTo(0); }

void PvAnimation::setValue(qreal value)
{
    if (_timer)
        _timer->stop();
    if (value == _value)
        return;
    _value = value;
    emit valueChanged(_value);
}

void PvAnimation::runTo(qreal target)
{
    if (PvMotion::reduced() || _durationMs <= 0) {
        setValue(target);
        emit finished();
        return;
    }
    _from = _value;
    _target = target;
    _startMs = Clock::instance().nowMs();
    if (!_timer) {
        _timer = Clock::instance().createTimer();
        connect(_timer.get(), &Timer::timeout, this, [this] { tick(); });
    }
    _timer->start(std::chrono::milliseconds(kFrameMs));
}

void PvAnimation::tick()
{
    // A run from part-way covers its share of the full duration.
    const qreal span = std::abs(_target - _from);
    const qreal total = std::max<qreal>(1, _durationMs * (span > 0 ? span : 1));
    const qreal t = std::clamp<qreal>((Clock::instance().nowMs() - _startMs) / total, 0, 1);
    _value = _from + (_target - _from) * t;
    emit valueChanged(_value);
    if (t >= 1) {
        _timer->stop();
        emit finished();
    }
}

PvLoop::PvLoop(int periodMs, QObject *parent)
    : QObject(parent), _periodMs(std::max(1, periodMs))
{
}

PvLoop::~PvLoop() = default;

qreal PvLoop::value() const
{
    if (PvMotion::reduced() || !isRunning())
        return 0;
    const qint64 elapsed = Clock::instance().nowMs() - _startMs;
    return qreal(((elapsed % _periodMs) + _periodMs) % _periodMs) / _periodMs;
}

void PvLoop::start()
{
    if (PvMotion::reduced() || isRunning())
        return;
    if (!_timer) {
        _timer = Clock::instance().createTimer();
        connect(_timer.get(), &Timer::timeout, this, &PvLoop::ticked);
    }
    _startMs = Clock::instance().nowMs();
    _timer->start(std::chrono::milliseconds(kFrameMs));
}

void PvLoop::stop()
{
    if (_timer)
        _timer->stop();
}

bool PvLoop::isRunning() const { return _timer && _timer->isActive(); }

namespace {

// Mixed with premultiplied channels, so that easing to or from a transparent
// colour fades it instead of passing through black.
QColor mixPremultiplied(const QColor &a, const QColor &b, qreal t)
{
    const qreal aa = a.alphaF(), ba = b.alphaF();
    const qreal alpha = aa + (ba - aa) * t;
    if (alpha <= 0)
        return QColor::fromRgbF(b.redF(), b.greenF(), b.blueF(), 0);
    const auto ch = [&](qreal x, qreal y) { return std::clamp<qreal>((x * aa + (y * ba - x * aa) * t) / alpha, 0, 1); };
    return QColor::fromRgbF(ch(a.redF(), b.redF()), ch(a.greenF(), b.greenF()), ch(a.blueF(), b.blueF()), alpha);
}

} // namespace

PvColorTween::PvColorTween(QWidget *widget, int durationMs)
    : QObject(widget), _widget(widget), _durationMs(durationMs)
{
}

PvColorTween::~PvColorTween() = default;

qreal PvColorTween::progress() const
{
    if (!isRunning())
        return 1;
    return std::clamp<qreal>(qreal(Clock::instance().nowMs() - _startMs) / std::max(1, _durationMs), 0, 1);
}

bool PvColorTween::isRunning() const { return _timer && _timer->isActive(); }

QColor PvColorTween::current() const
{
    const qreal t = progress();
    return t >= 1 ? _to : mixPremultiplied(_from, _to, t);
}

QColor PvColorTween::operator()(const QColor &target)
{
    if (!target.isValid()) {
        // Nothing drawn in this state: the next colour is taken at once.
        _has = false;
        if (_timer)
            _timer->stop();
        return target;
    }
    if (!_has || PvMotion::reduced() || _durationMs <= 0) {
        _has = true;
        _from = _to = target;
        if (_timer)
            _timer->stop();
        return target;
    }
    if (target != _to) {
        _from = current();
        _to = target;
        _startMs = Clock::instance().nowMs();
        if (!_timer) {
            _timer = Clock::instance().createTimer();
            connect(_timer.get(), &Timer::timeout, this, [this] {
                if (Clock::instance().nowMs() - _startMs >= _durationMs)
                    _timer->stop();
                if (_widget)
                    _widget->update();
            });
        }
        _timer->start(std::chrono::milliseconds(kFrameMs));
    }
    return current();
}

QColor PvLookTween::operator()(int slot, const QColor &target)
{
    if (slot < 0)
        return target;
    while (int(_slots.size()) <= slot)
        _slots.push_back(new PvColorTween(_widget, _durationMs));
    return (*_slots[size_t(slot)])(target);
}

bool PvLookTween::isRunning() const
{
    return std::any_of(_slots.begin(), _slots.end(), [](const PvColorTween *t) { return t->isRunning(); });
}

} // namespace pv
