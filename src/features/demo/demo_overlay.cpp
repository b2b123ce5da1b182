#include "features/demo/demo_overlay.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "features/common/demo/demo_target_registry.h"
#include "features/demo/demo_bubble.h"
#include "features/demo/demo_bubble_layout.h"
#include "features/demo/demo_controller.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "ui/components/overlay_host.h"

#include <QAbstractSpinBox>
#include <QApplication>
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

void DemoOverlay::_onDemo()
{
    const bool running = _demo.tour().has_value();
    if (running && !_running) {
        qApp->installEventFilter(this);
        _frames = Clock::instance().createTimer();
        connect(_frames.get(), &Timer::timeout, this, &DemoOverlay::tick);
        _frames->start(kFrame);
    } else if (!running && _running) {
        qApp->removeEventFilter(this);
        _frames.reset();
        _hole.reset();
        _shownKey.clear();
    }
    _running = running;
    const bool shown = running && _demo.step();
    setVisible(shown);
    if (shown) {
        raise();
        _bubble->refresh();
        tick();
    }
}

void DemoOverlay::tick()
{
    const DemoStep *step = _demo.step();
    if (!step || !_demo.tour())
        return;
    _pulse = std::fmod(_pulse + 0.05, 2.0);
    std::optional<QRectF> measured;
    if (const auto id = DemoTargetRegistry::firstMounted(step->targetIds())) {
        if (const auto global = DemoTargetRegistry::rectOf(*id))
            measured = QRectF(mapFromGlobal(global->topLeft()), global->size());
    }
    const QString key = _demo.tour()->id + QLatin1Char('#') + QString::number(_demo.index());
    std::optional<QRectF> padded = measured ? std::optional<QRectF>(padHole(*measured, size())) : std::nullopt;
    if (key != _shownKey && _demo.busy())
        return; // the step is still being entered: keep the previous spotlight
    _shownKey = key;
    if (!nearlySame(padded, _hole)) {
        _hole = padded;
        _place();
    }
    update();
}

void DemoOverlay::_place()
{
    const DemoStep *step = _demo.step();
    if (!step)
        return;
    // Only the hole of an interactive step lets the pointer through.
    if (_hole && step->interactive)
        setMask(QRegion(rect()).subtracted(QRegion(_hole->toAlignedRect())));
    else
        clearMask();
    const bool scene = bool(step->scene);
    _bubble->setFixedWidth(DemoBubble::widthFor(scene, width()));
    _bubble->refresh();
    _bubble->adjustSize();
    const std::optional<QRectF> target = scene ? std::nullopt : _hole;
    const BubbleSide side = resolveSide(target, step->placement, _bubble->width(), size());
    const BubblePlacement placement = layoutBubble(target, side, _bubble->size(), size());
    _bubble->move(placement.topLeft.toPoint());
    _bubble->raise();
}

bool DemoOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _window && event->type() == QEvent::Resize) {
        setGeometry(_window->rect());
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
    const qreal dim = PvTheme::of(this).isDark ? 0.68 : 0.55;
    QColor shade(Qt::black);
    shade.setAlphaF(dim);
    if (!_hole) {
        painter.fillRect(rect(), shade);
        return;
    }
    QPainterPath all;
    all.addRect(rect());
    QPainterPath hole;
    hole.addRoundedRect(*_hole, kCorner, kCorner);
    painter.fillPath(all.subtracted(hole), shade);
    const qreal p = _pulse <= 1 ? _pulse : 2 - _pulse;
    const qreal grow = 4 * p + 2;
    QColor ring = QColor::fromRgba(PvFixed::indigo400);
    ring.setAlphaF(0.95 - 0.55 * p);
    painter.setPen(QPen(ring, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(_hole->adjusted(-grow, -grow, grow, grow), kCorner + grow, kCorner + grow);
    QColor edge(Qt::white);
    edge.setAlphaF(0.9);
    painter.setPen(QPen(edge, 1.5));
    painter.drawRoundedRect(*_hole, kCorner, kCorner);
}

} // namespace pv::demo
