#include "app/shell/shell_page_transition.h"

#include "core/clock.h"
#include "theme/pv_theme.h"
#include "ui/components/loaders.h"
#include "ui/components/motion.h"

#include <QEvent>
#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace pv {

namespace {

// One blur of a still picture, so that the veil never runs a live effect.
QImage blurredOnce(const QImage &source, qreal radius)
{
    if (source.isNull())
        return source;
    QGraphicsScene scene;
    auto *item = new QGraphicsPixmapItem(QPixmap::fromImage(source));
    auto *blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(radius);
    item->setGraphicsEffect(blur);
    scene.addItem(item);
    QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(source.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter painter(&out);
    scene.render(&painter, QRectF(), QRectF(QPointF(0, 0), QSizeF(source.size())));
    return out;
}

} // namespace

ShellPageTransition::ShellPageTransition(QWidget *area)
    : QWidget(area)
    , _area(area)
    , _animation(std::make_unique<PvAnimation>(kDurationMs))
    , _timer(Clock::instance().createTimer())
{
    setObjectName(QStringLiteral("pv-shell-veil"));
    _timer->setSingleShot(true);
    _dots = new PvDotsLoader(10, 8, this);
    connect(_animation.get(), &PvAnimation::valueChanged, this, [this](qreal v) {
        // Input reaches the page once the entry has started.
        setAttribute(Qt::WA_TransparentForMouseEvents, v > 0);
        _dots->setVisible(veilOpacity() > 0);
        update();
    });
    connect(_animation.get(), &PvAnimation::finished, this, &ShellPageTransition::_finish);
    area->installEventFilter(this);
    hide();
}

ShellPageTransition::~ShellPageTransition() = default;

qreal ShellPageTransition::value() const
{
    return _animation->value();
}

qreal ShellPageTransition::veilOpacity() const
{
    return std::clamp(1.0 - value() * kDurationMs / kVeilGoneMs, 0.0, 1.0);
}

void ShellPageTransition::setKey(const QString &key, bool phone)
{
    if (key == _key)
        return;
    const bool first = _key.isNull();
    _key = key;
    ++_entries;
    _timer->stop();
    _timer->disconnect(this);
    _animation->setValue(0);
    _startMs = Clock::instance().nowMs();
    const quint64 generation = ++_generation;
    if (PvMotion::reduced() || !_area) {
        _finish();
        return;
    }
    // The area as it stood, blurred once (only outside the phone layout).
    if (!first && !phone && _area->isVisible())
        _snapshot = blurredOnce(_area->grab().toImage(), 6);
    else
        _snapshot = QImage();
    setGeometry(_area->rect());
    _dots->adjustSize();
    _dots->move((width() - _dots->width()) / 2, (height() - _dots->height()) / 2);
    _dots->show();
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    show();
    raise();
    QTimer::singleShot(0, this, [this, generation, phone] { _arm(generation, phone); });
}

void ShellPageTransition::_arm(quint64 generation, bool phone)
{
    if (generation != _generation)
        return;
    _animation->setDuration(phone ? kPhoneDurationMs : kDurationMs);
    const qint64 wait = phone ? 0 : kHoldMs - (Clock::instance().nowMs() - _startMs);
    if (wait <= 0) {
        _run(generation);
        return;
    }
    connect(_timer.get(), &Timer::timeout, this, [this, generation] { _run(generation); });
    _timer->start(std::chrono::milliseconds(wait));
}

void ShellPageTransition::_run(quint64 generation)
{
    if (generation != _generation)
        return;
    _animation->forward();
}

void ShellPageTransition::_finish()
{
    hide();
    _snapshot = QImage();
}

bool ShellPageTransition::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _area && event->type() == QEvent::Resize) {
        setGeometry(_area->rect());
        _dots->adjustSize();
        _dots->move((width() - _dots->width()) / 2, (height() - _dots->height()) / 2);
    }
    return QWidget::eventFilter(watched, event);
}

void ShellPageTransition::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    QPainter painter(this);
    const qreal eased = PvEase::outCubic(value());
    // The page comes in under a fading sheet of the background.
    QColor sheet = theme.background;
    sheet.setAlphaF(1.0 - eased);
    const qreal veil = veilOpacity();
    if (veil > 0) {
        painter.setOpacity(veil);
        if (!_snapshot.isNull())
            painter.drawImage(rect(), _snapshot);
        QColor tint = theme.background;
        tint.setAlphaF(0.75);
        painter.fillRect(rect(), _snapshot.isNull() ? theme.background : tint);
        painter.setOpacity(1);
    }
    if (value() > 0)
        painter.fillRect(rect(), sheet);
}

} // namespace pv
