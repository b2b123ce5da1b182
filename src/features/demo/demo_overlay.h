#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <memory>
#include <optional>

namespace pv {
class Timer;
}

namespace pv::demo {

class DemoController;
class DemoBubble;

// The layer above every page (dialogs included) while a tour runs: dims the
// window around the step's target, lets clicks through the hole on
// interactive steps, shows the bubble and drives the tour from the keyboard.
class DemoOverlay : public QWidget
{
    Q_OBJECT
public:
    DemoOverlay(DemoController &demo, QWidget *window);
    ~DemoOverlay() override;

    // The padded hole in the overlay's coordinates, none when the step points at nothing.
    std::optional<QRectF> hole() const { return _hole; }
    DemoBubble *bubble() const { return _bubble; }
    bool isFrameTimerRunning() const;
    // One measurement pass, as each frame does.
    void tick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _onDemo();
    void _place();
    bool _onKey(QKeyEvent *event);

    DemoController &_demo;
    QPointer<QWidget> _window;
    DemoBubble *_bubble;
    std::unique_ptr<Timer> _frames;
    std::optional<QRectF> _hole;
    QString _shownKey;
    bool _running = false;
    qreal _pulse = 0;
};

} // namespace pv::demo
