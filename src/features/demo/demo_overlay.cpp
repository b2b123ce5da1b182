#include "features/demo/demo_overlay.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "features/common/demo/demo_target_registry.h"
#include "features/demo/demo_bubble.h"
#include "features/demo/demo_controller.h"
#include "features/demo/demo_step_index.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace pv::demo {

namespace {

constexpr std::chrono::milliseconds kFrame{33};
constexpr qreal kCorner = 14;
constexpr qreal kGlideMs = 280;
constexpr qreal kFadeMs = 220;
constexpr qint64 kPulseMs = 1400;

bool isEditingText(const QWidget *focus)
{
    if (!focus)
        return false;
    if (const auto *line = qobject_cast<const QLineEdit *>(focus))
        return !line->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(focus))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(focus))
        return !plain->isReadOnly();
    return qobject_cast<const QAbstractSpinBox *>(focus) != nullptr;
}

bool nearlySame(const std::optional<QRectF> &a, const std::optional<QRectF> &b)
{
    if (!a || !b)
        return !a && !b;
    return std::abs(a->left() - b->left()) < 0.5 && std::abs(a->top() - b->top()) < 0.5
           && std::abs(a->width() - b->width()) < 0.5 && std::abs(a->height() - b->height()) < 0.5;
}

qreal progress(qint64 since, qreal duration)
{
    if (PvMotion::reduced())
        return 1;
    return std::clamp((Clock::instance().nowMs() - since) / duration, 0.0, 1.0);
}

QRectF lerp(const QRectF &a, const QRectF &b, qreal t)
{
    const auto mix = [t](qreal x, qreal y) { return x + (y - x) * t; };
    return QRectF(mix(a.left(), b.left()), mix(a.top(), b.top()), mix(a.width(), b.width()), mix(a.height(), b.height()));
}

} // namespace

DemoOverlay::DemoOverlay(DemoController &demo, QWidget *window)
    : QWidget(window)
    , _demo(demo)
    , _window(window)
    , _bubble(new DemoBubble(demo, this))
{
    setObjectName(QStringLiteral("demo-overlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    _bubble->onOpenStepIndex = [this] { openStepIndex(); };
    if (window) {
        window->installEventFilter(this);
        setGeometry(window->rect());
        // Above the window's dialogs and sheets too.
        if (PvOverlayHost *host = PvOverlayHost::of(window))
            host->addTopLayer(this);
    }
    connect(&_demo, &DemoController::changed, this, &DemoOverlay::_onDemo);
    _onDemo();
}

DemoOverlay::~DemoOverlay()
{
    qApp->removeEventFilter(this);
}

bool DemoOverlay::isFrameTimerRunning() const
{
    return _frames && _frames->isActive();
}

QString DemoOverlay::_stepKey() const
{
    if (!_demo.tour())
        return {};
    return _demo.tour()->id + QLatin1Char('#') + QString::number(_demo.index());
}

std::optional<QRectF> DemoOverlay::spotlight() const
{
    if (!_to)
        return std::nullopt;
    if (!_from)
        return _to;
    return lerp(*_from, *_to, PvEase::outCubic(progress(_glideStart, kGlideMs)));
}

qreal DemoOverlay::bubbleOpacity() const
{
    return PvEase::outCubic(progress(_fadeStart, kFadeMs));
}

void DemoOverlay::_onDemo()
{
    const bool running = _demo.tour().has_value();
    if (running && !_running) {
        qApp->installEventFilter(this);
        _frames = Clock::instance().createTimer();
        connect(_frames.get(), &Timer::timeout, this, &DemoOverlay::tick);
        _frames->start(kFrame);
        _pulseStart = Clock::instance().nowMs();
    } else if (!running && _running) {
        qApp->removeEventFilter(this);
        _frames.reset();
        _from.reset();
        _to.reset();
        _shownKey.clear();
        _bubbleKey.clear();
        closeStepIndex();
    }
    _running = running;
    const bool shown = running && _demo.step();
    setVisible(shown);
    if (shown) {
        raise();
        _bubble->refresh();
        _place();
        tick();
    }
}

std::optional<QRectF> DemoOverlay::_measure(std::optional<QString> *targetId) const
{
    const DemoStep *step = _demo.step();
    if (!step)
        return std::nullopt;
    const std::optional<QString> found = DemoTargetRegistry::firstMounted(step->targetIds());
    if (targetId)
        *targetId = found;
    if (!found)
        return std::nullopt;
    const auto global = DemoTargetRegistry::rectOf(*found);
    if (!global)
        return std::nullopt;
    return padHole(QRectF(mapFromGlobal(global->topLeft()), global->size()), size());
}

void DemoOverlay::tick()
{
    if (!_demo.step() || !_demo.tour())
        return;
    const QString key = _stepKey();
    if (key != _shownKey) {
        // A new step: while it is being entered, or its target being brought
        // into view, the spotlight stays on the previous target.
        if (!_demo.busy() && !_revealing)
            detach(_reveal(key), QStringLiteral("tour reveal"));
        _fadeBubble();
        update();
        return;
    }
    const std::optional<QRectF> padded = _measure();
    if (!nearlySame(padded, _to)) {
        // The target scrolled or resized: the spotlight follows at once.
        _from.reset();
        _to = padded;
        _place();
    }
    _fadeBubble();
    update();
}

QCoro::Task<void> DemoOverlay::_reveal(QString key)
{
    QPointer<DemoOverlay> self(this);
    _revealing = true;
    std::optional<QString> targetId;
    _measure(&targetId);
    if (targetId) {
        try {
            co_await DemoTargetRegistry::ensureVisible(*targetId, 0.5, std::chrono::milliseconds(250));
        } catch (...) {
            // The spotlight goes wherever the target is.
        }
    }
    if (!self)
        co_return;
    _revealing = false;
    // The step may have changed or the tour stopped meanwhile.
    if (key != _stepKey() || !_demo.tour() || !_demo.step())
        co_return;
    // Measured after the scroll: the glide ends where the target now is.
    const std::optional<QRectF> padded = _measure();
    _from = padded ? spotlight() : std::nullopt;
    _to = padded;
    _glideStart = Clock::instance().nowMs();
    _shownKey = key;
    _bubble->setStage(true, size());
    _place();
    _fadeBubble();
    update();
}

void DemoOverlay::_fadeBubble()
{
    const QString identity = _stepKey() + QLatin1Char('#') + (_shownKey == _stepKey() ? QLatin1Char('1') : QLatin1Char('0'))
                             + QLatin1Char('#') + (_to ? QLatin1Char('1') : QLatin1Char('0'));
    if (identity != _bubbleKey) {
        _bubbleKey = identity;
        _fadeStart = Clock::instance().nowMs();
    }
    _applyFade();
}

void DemoOverlay::_applyFade()
{
    const qreal v = bubbleOpacity();
    if (v >= 1) {
        if (_fade) {
            _bubble->setGraphicsEffect(nullptr); // deletes the effect
            _fade = nullptr;
        }
        _bubble->move(_placement.topLeft.toPoint());
        return;
    }
    if (!_fade) {
        _fade = new QGraphicsOpacityEffect(_bubble);
        _bubble->setGraphicsEffect(_fade);
    }
    _fade->setOpacity(v);
    // Rises from 1.5 % of its height below its place.
    _bubble->move(_placement.topLeft.toPoint() + QPoint(0, qRound((1 - v) * 0.015 * _bubble->height())));
}

void DemoOverlay::_place()
{
    const DemoStep *step = _demo.step();
    if (!step)
        return;
    // Only the hole of an interactive step lets the pointer through; the
    // open step index takes every click.
    if (_to && step->interactive && !_stepIndex)
        setMask(QRegion(rect()).subtracted(QRegion(_to->toAlignedRect())));
    else
        clearMask();
    const bool scene = bool(step->scene);
    _bubble->setFixedWidth(DemoBubble::widthFor(scene, width()));
    _bubble->setStage(_shownKey == _stepKey(), size());
    _bubble->adjustSize();
    const std::optional<QRectF> target = scene ? std::nullopt : _to;
    const BubbleSide side = resolveSide(target, step->placement, _bubble->width(), size());
    _placement = layoutBubble(target, side, _bubble->size(), size());
    _applyFade();
    _bubble->raise();
    if (_stepIndex)
        _stepIndex->raise();
}

DemoStepIndex *DemoOverlay::stepIndex() const
{
    return _stepIndex.data();
}

void DemoOverlay::openStepIndex()
{
    if (_stepIndex || !_demo.tour() || !_demo.showsStepIndex())
        return;
    QPointer<DemoOverlay> self(this);
    _stepIndex = new DemoStepIndex(
        _demo.stepIndexGroups(), _demo.index(), int(_demo.tour()->steps.size()),
        [self] {
            if (self)
                self->closeStepIndex();
        },
        [self](int index) {
            if (!self)
                return;
            self->closeStepIndex();
            detach(self->_demo.jumpTo(index), QStringLiteral("tour jump"));
        },
        this);
    _stepIndex->show();
    _place();
}

void DemoOverlay::closeStepIndex()
{
    if (!_stepIndex)
        return;
    // Closed from one of its own clicks: it goes once the click is over.
    _stepIndex->hide();
    _stepIndex->deleteLater();
    _stepIndex = nullptr;
    _place();
}

bool DemoOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _window && event->type() == QEvent::Resize) {
        setGeometry(_window->rect());
        if (_stepIndex)
            _stepIndex->setGeometry(rect());
        if (_running)
            _place();
    }
    if (event->type() == QEvent::KeyPress && _running)
        return _onKey(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

bool DemoOverlay::_onKey(QKeyEvent *event)
{
    if (!_demo.tour())
        return false;
    if (event->key() == Qt::Key_Escape) {
        if (_stepIndex)
            closeStepIndex();
        else
            detach(_demo.stopTour(true), QStringLiteral("tour stop"));
        return true;
    }
    if (isEditingText(QApplication::focusWidget()))
        return false;
    if (event->key() == Qt::Key_Right) {
        detach(_demo.next(), QStringLiteral("tour move"));
        return true;
    }
    if (event->key() == Qt::Key_Left) {
        detach(_demo.previous(), QStringLiteral("tour move"));
        return true;
    }
    return false;
}

void DemoOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const PvTheme &theme = PvTheme::of(this);
    const qreal dim = theme.isDark ? 0.68 : 0.55;
    QColor shade(Qt::black);
    shade.setAlphaF(dim);
    const std::optional<QRectF> hole = spotlight();
    if (!hole) {
        painter.fillRect(rect(), shade);
    } else {
        QPainterPath all;
        all.addRect(rect());
        QPainterPath cut;
        cut.addRoundedRect(*hole, kCorner, kCorner);
        painter.fillPath(all.subtracted(cut), shade);
        // The ring breathes out and back every 2 × 1400 ms; still with reduced motion.
        const qint64 phase = PvMotion::reduced() ? 0 : (Clock::instance().nowMs() - _pulseStart) % (2 * kPulseMs);
        const qreal p = phase < kPulseMs ? qreal(phase) / kPulseMs : 2 - qreal(phase) / kPulseMs;
        const qreal grow = 4 * p + 2;
        QColor ring = QColor::fromRgba(PvFixed::indigo400);
        ring.setAlphaF(0.95 - 0.55 * p);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(hole->adjusted(-grow, -grow, grow, grow), kCorner + grow, kCorner + grow);
        QColor edge(Qt::white);
        edge.setAlphaF(0.9);
        painter.setPen(QPen(edge, 1.5));
        painter.drawRoundedRect(*hole, kCorner, kCorner);
    }
    // The bubble's arrow: a turned square on the edge that faces the target.
    if (_placement.side == BubbleSide::none || !_bubble->isVisible())
        return;
    const QRectF bubble = _bubble->geometry();
    QPointF centre;
    switch (_placement.side) {
    case BubbleSide::bottom: // below the target: arrow on the top edge
        centre = QPointF(bubble.left() + std::clamp(_placement.arrowOffset - 6, 18.0, 350.0) + 6, bubble.top());
        break;
    case BubbleSide::top:
        centre = QPointF(bubble.left() + std::clamp(_placement.arrowOffset - 6, 18.0, 350.0) + 6, bubble.bottom());
        break;
    case BubbleSide::right:
        centre = QPointF(bubble.left(), bubble.top() + _placement.arrowOffset);
        break;
    case BubbleSide::left:
        centre = QPointF(bubble.right(), bubble.top() + _placement.arrowOffset);
        break;
    case BubbleSide::none:
        return;
    }
    painter.save();
    painter.setOpacity(bubbleOpacity());
    painter.translate(centre);
    painter.rotate(45);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(QRectF(-6, -6, 12, 12), 2, 2);
    painter.restore();
}

} // namespace pv::demo
