#include "ui/components/count_up.h"

#include "core/clock.h"
#include "theme/pv_theme.h"
#include "ui/components/markers.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <cmath>

namespace pv {

PvAnimatedValue::PvAnimatedValue(double value, int durationMs, double from, bool instant, QObject *parent)
    : QObject(parent), _current(instant ? value : from), _start(_current), _target(value),
      _run(new PvAnimation(durationMs, this))
{
    connect(_run, &PvAnimation::valueChanged, this, [this](qreal t) { step(t); });
    if (_current != _target)
        _run->forward();
}

void PvAnimatedValue::setValue(double value)
{
    if (value == _target)
        return;
    _start = _current;
    _target = value;
    _run->setValue(0);
    _run->forward();
}

void PvAnimatedValue::finish()
{
    _run->setValue(1);
    _start = _target;
    _current = _target;
    emit changed(_current);
}

void PvAnimatedValue::step(qreal t)
{
    _current = _start + (_target - _start) * PvEase::outCubic(t);
    if (std::abs(_current - _target) < 1e-9 || t >= 1)
        _current = _target;
    emit changed(_current);
}

PvCountUp::PvCountUp(double value, Formatter formatter, PvTextStyle style, int durationMs, Qt::Alignment align,
                     QWidget *parent)
    : QWidget(parent), _value(new PvAnimatedValue(value, durationMs, 0, false, this)), _formatter(std::move(formatter)),
      _style(std::move(style)), _align(align)
{
    connect(_value, &PvAnimatedValue::changed, this, [this] {
        updateGeometry();
        update();
    });
}

QString PvCountUp::text() const { return _formatter(_value->current()); }

void PvCountUp::showEvent(QShowEvent *event)
{
    // A figure that first appears under an instant marker starts at its value.
    if (!_shown && pvInstantValuesOf(this))
        _value->finish();
    _shown = true;
    QWidget::showEvent(event);
}

QSize PvCountUp::sizeHint() const
{
    return QSize(qCeil(pvTextWidth(_style, _formatter(_value->target()))) + 2, qCeil(_style.lineHeightPx()));
}

void PvCountUp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PvTextStyle s = _style;
    if (!s.color.isValid())
        s.color = PvTheme::of(this).text;
    pvDrawText(p, rect(), s, text(), _align);
}

PvReveal::PvReveal(QWidget *child, int delayMs, int durationMs, qreal offset, QWidget *parent)
    : QWidget(parent), _child(child), _offset(offset), _run(new PvAnimation(durationMs, this))
{
    child->setParent(this);
    auto *effect = new QGraphicsOpacityEffect(child);
    child->setGraphicsEffect(effect);
    connect(_run, &PvAnimation::valueChanged, this, [this] { apply(); });
    if (PvMotion::reduced() || delayMs <= 0) {
        if (PvMotion::reduced())
            _run->setValue(1);
        else
            _run->forward();
    } else {
        _delay = Clock::instance().createTimer();
        _delay->setSingleShot(true);
        connect(_delay.get(), &Timer::timeout, this, [this] { _run->forward(); });
        _delay->start(std::chrono::milliseconds(delayMs));
    }
    // Reduced motion shows the child at once, without waiting for the delay.
    connect(&PvMotion::notifier(), &PvMotion::changed, this, [this](bool reduced) {
        if (reduced) {
            if (_delay)
                _delay->stop();
            _run->setValue(1);
        }
    });
    apply();
}

PvReveal::~PvReveal() = default;

qreal PvReveal::progress() const { return _run->value(); }

void PvReveal::resizeEvent(QResizeEvent *) { apply(); }

void PvReveal::apply()
{
    const qreal t = PvEase::outCubic(_run->value());
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(_child->graphicsEffect()))
        effect->setOpacity(t);
    _child->setGeometry(0, qRound(_offset * (1 - t)), width(), height());
    setMinimumSize(_child->minimumSizeHint());
}

} // namespace pv
