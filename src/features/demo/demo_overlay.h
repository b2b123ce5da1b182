#pragma once

#include "features/demo/demo_bubble_layout.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QGraphicsOpacityEffect;

namespace pv {
class Timer;
}

namespace pv::demo {

class DemoController;
class DemoBubble;
class DemoStepIndex;

// The layer above every page (dialogs included) while a tour runs: dims the
// window around the step's target, lets clicks through the hole on
// interactive steps, shows the bubble and drives the tour from the keyboard.
class DemoOverlay : public QWidget
{
    Q_OBJECT
public:
    DemoOverlay(DemoController &demo, QWidget *window);
    ~DemoOverlay() override;

    // The padded hole of the revealed target in the overlay's coordinates
    // (where the spotlight goes), none when the step points at nothing.
    std::optional<QRectF> hole() const { return _to; }
    // The spotlight as drawn now: on its way from the previous target to
    // `hole` for 280 ms after a reveal (at once with reduced motion).
    std::optional<QRectF> spotlight() const;
    DemoBubble *bubble() const { return _bubble; }
    const BubblePlacement &placement() const { return _placement; }
    // The bubble's fade-in after a change of step or target: 0..1 over 220 ms.
    qreal bubbleOpacity() const;
    bool isFrameTimerRunning() const;
    // One measurement pass, as each frame does.
    void tick();

    DemoStepIndex *stepIndex() const;
    void openStepIndex();
    void closeStepIndex();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _onDemo();
    void _place();
    void _fadeBubble();
    void _applyFade();
    bool _onKey(QKeyEvent *event);
    QString _stepKey() const;
    // The current step's padded target rectangle, and which target it is.
    std::optional<QRectF> _measure(std::optional<QString> *targetId = nullptr) const;
    // Brings the new step's target into view, then lets the spotlight glide there.
    QCoro::Task<void> _reveal(QString key);

    DemoController &_demo;
    QPointer<QWidget> _window;
    DemoBubble *_bubble;
    QGraphicsOpacityEffect *_fade = nullptr;
    QPointer<DemoStepIndex> _stepIndex;
    std::unique_ptr<Timer> _frames;
    std::optional<QRectF> _from;
    std::optional<QRectF> _to;
    qint64 _glideStart = 0;
    qint64 _fadeStart = 0;
    qint64 _pulseStart = 0;
    QString _bubbleKey;
    QString _shownKey;
    BubblePlacement _placement;
    bool _running = false;
    bool _revealing = false;
};

} // namespace pv::demo
