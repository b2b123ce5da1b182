#include "widgets/plasma_orb.h"

#include "core/clock.h"
#include "core/process/process_state.h"
#include "theme/pv_nav_palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <optional>

namespace pv {

namespace {

constexpr qreal kTwoPi = 6.283185307179586;

struct Blob
{
    QRgb color;
    qreal k;
    qreal p;
    qreal r;
};
constexpr Blob kBlobs[] = {{PvNavPalette::orbPink, 1.0, 0.0, 0.78},
                           {PvNavPalette::orbViolet, -1.3, 2.1, 0.82},
                           {PvNavPalette::orbIndigo, 1.7, 4.2, 0.70}};

// The shared stopwatch of every orb: the clock's time at the first read.
std::optional<qint64> &orbEpoch()
{
    static std::optional<qint64> epoch;
    return epoch;
}
const ProcessReset orbEpochReset("PlasmaOrb shared clock", [] { orbEpoch().reset(); });

qint64 orbSharedElapsed()
{
    const qint64 now = Clock::instance().nowMs();
    if (!orbEpoch())
        orbEpoch() = now;
    return now - *orbEpoch();
}

qreal easeInOut(qreal t)
{
    return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}

} // namespace

PlasmaOrb::PlasmaOrb(qreal size, std::function<void()> onTap, qreal speed, qreal glow, QWidget *parent)
    : QWidget(parent)
    , _size(size)
    , _onTap(std::move(onTap))
    , _speed(speed)
    , _glow(std::clamp<qreal>(glow, 0, 2.5))
    , _timer(Clock::instance().createTimer())
{
    _phase = qreal(orbSharedElapsed()) / kTurnMs * kTwoPi * _speed;
    _lastTick = Clock::instance().nowMs();
    connect(_timer.get(), &Timer::timeout, this, &PlasmaOrb::_tick);
    if (_onTap)
        setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

PlasmaOrb::~PlasmaOrb()
{
    _timer->stop();
}

void PlasmaOrb::setGlow(qreal glow)
{
    _glow = std::clamp<qreal>(glow, 0, 2.5);
    update();
}

qreal PlasmaOrb::_margin() const
{
    return std::ceil(0.1 * _size + 0.32 * _size * _glow / 2);
}

QSize PlasmaOrb::sizeHint() const
{
    return QSize(int(std::ceil(_size)), int(std::ceil(_size)));
}

QPointF PlasmaOrb::blobCentre(qreal phase, int index, qreal w, QPointF centre)
{
    const Blob &blob = kBlobs[index];
    const qreal a = phase * blob.k + blob.p;
    return QPointF(centre.x() + std::cos(a) * 0.4 * w / 2, centre.y() + std::sin(1.3 * a) * 0.4 * w / 2);
}

void PlasmaOrb::showEvent(QShowEvent *)
{
    // A hidden orb costs nothing; the paused time is skipped without a jump.
    _lastTick = Clock::instance().nowMs();
    _timer->start(std::chrono::milliseconds(kTickMs));
}

void PlasmaOrb::hideEvent(QHideEvent *)
{
    _timer->stop();
}

void PlasmaOrb::_tick()
{
    const qint64 now = Clock::instance().nowMs();
    _phase += qreal(now - _lastTick) / kTurnMs * kTwoPi * _speed;
    _lastTick = now;
    update();
}

void PlasmaOrb::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min<qreal>(width(), height());
    const qreal scale = _pressed ? 0.9 : 1.0;
    const qreal w = side * scale;
    const QPointF c(width() / 2.0, height() / 2.0);
    const QRectF disc(c.x() - w / 2, c.y() - w / 2, w, w);
    if (_glow > 0) {
        QColor glow = QColor::fromRgba(PvNavPalette::orbGlow);
        glow.setAlphaF(std::clamp(0.45 * _glow, 0.0, 0.9));
        QRadialGradient halo(c + QPointF(0, 0.05 * w), w / 2 * (1 + 0.25 * _glow));
        halo.setColorAt(0.6, glow);
        glow.setAlphaF(0);
        halo.setColorAt(1, glow);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(c + QPointF(0, 0.05 * w), w / 2 * (1 + 0.25 * _glow), w / 2 * (1 + 0.25 * _glow));
    }
    QPainterPath clip;
    clip.addEllipse(disc);
    p.save();
    p.setClipPath(clip);
    p.fillRect(disc, QColor::fromRgba(PvNavPalette::orbDisc));
    for (int i = 0; i < 3; ++i) {
        const Blob &blob = kBlobs[i];
        const qreal pulse = 1 + 0.18 * std::sin(3 * _phase + blob.p);
        const QPointF centre = blobCentre(_phase, i, w, c);
        const qreal r = blob.r * w / 2;
        const QRectF oval(centre.x() - r * pulse, centre.y() - r / pulse, 2 * r * pulse, 2 * r / pulse);
        QRadialGradient fill(oval.center(), std::min(oval.width(), oval.height()) / 2);
        QColor color = QColor::fromRgba(blob.color);
        fill.setColorAt(0, color);
        color.setAlphaF(0);
        fill.setColorAt(1, color);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(oval);
    }
    QRadialGradient gloss(QPointF(c.x() - 0.35 * w / 2, c.y() - 0.55 * w / 2), 0.75 * w);
    gloss.setColorAt(0, QColor(255, 255, 255, 115));
    gloss.setColorAt(0.55, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawEllipse(disc);
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 89), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
}

void PlasmaOrb::setOnLongPress(std::function<void()> onLongPress)
{
    _onLongPress = std::move(onLongPress);
    if (!_onLongPress || _hold)
        return;
    _hold = Clock::instance().createTimer();
    _hold->setSingleShot(true);
    connect(_hold.get(), &Timer::timeout, this, [this] {
        if (!_pressed || !_onLongPress)
            return;
        _longPressed = true;
        try {
            _onLongPress();
        } catch (...) {
            qWarning("PVERR-ASYNC orb long press failed");
        }
    });
    setCursor(Qt::PointingHandCursor);
}

void PlasmaOrb::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    _pressed = true;
    _longPressed = false;
    if (_hold)
        _hold->start(std::chrono::milliseconds(kLongPressMs));
    update();
}

void PlasmaOrb::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    _pressed = false;
    if (_hold)
        _hold->stop();
    update();
    if (_longPressed) {
        _longPressed = false;
        return;
    }
    if (_onTap && rect().contains(event->position().toPoint()))
        _onTap();
}

DotsLoader::DotsLoader(qreal dotSize, qreal gap, QWidget *parent)
    : QWidget(parent)
    , _dot(dotSize)
    , _gap(gap)
    , _timer(Clock::instance().createTimer())
{
    _start = Clock::instance().nowMs();
    connect(_timer.get(), &Timer::timeout, this, qOverload<>(&QWidget::update));
}

DotsLoader::~DotsLoader()
{
    _timer->stop();
}

qreal DotsLoader::dotLevel(qreal v, int index)
{
    qreal m = std::fmod(v - 0.15 * index, 1.0);
    if (m < 0)
        m += 1;
    if (m >= 0.5)
        m = 1 - m;
    return easeInOut(2 * m);
}

QSize DotsLoader::sizeHint() const
{
    const qreal room = _dot * 1.6;
    return QSize(int(std::ceil(4 * room + 3 * _gap)), int(std::ceil(room)));
}

void DotsLoader::showEvent(QShowEvent *)
{
    _timer->start(std::chrono::milliseconds(33));
}

void DotsLoader::hideEvent(QHideEvent *)
{
    _timer->stop();
}

void DotsLoader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal v = qreal((Clock::instance().nowMs() - _start) % kPeriodMs) / kPeriodMs;
    const qreal room = _dot * 1.6;
    for (int i = 0; i < 4; ++i) {
        const qreal e = dotLevel(v, i);
        const QPointF centre(room / 2 + i * (room + _gap), height() / 2.0);
        QColor color = QColor::fromRgba(PvNavPalette::dots[i]);
        if (e > 0) {
            QColor glow = color;
            glow.setAlphaF(0.55 * e * 0.5);
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(centre, room / 2, room / 2);
        }
        const qreal r = _dot / 2 * (0.65 + 0.45 * e);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(centre, r, r);
    }
}

} // namespace pv
