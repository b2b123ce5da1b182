#pragma once

#include <QPointF>
#include <QWidget>
#include <functional>
#include <memory>

namespace pv {

class Timer;

// The assistant's living emblem: three coloured blobs drifting in a violet
// disc under a gloss, with a glow. Every orb reads one process-wide clock,
// so orbs of one speed show the same plasma at the same moment. Ticks every
// 42 ms while shown; a tap calls `onTap`.
class PlasmaOrb : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 42;
    static constexpr int kLongPressMs = 500;
    static constexpr qreal kTurnMs = 6000;

    PlasmaOrb(qreal size, std::function<void()> onTap = {}, qreal speed = 1.0, qreal glow = 1.0,
              QWidget *parent = nullptr);
    ~PlasmaOrb() override;

    void setSpeed(qreal speed) { _speed = speed; }
    // A press held for kLongPressMs calls `onLongPress` and the release that
    // follows is no tap.
    void setOnLongPress(std::function<void()> onLongPress);
    void setGlow(qreal glow);
    qreal phase() const { return _phase; }
    QSize sizeHint() const override;
    // Where blob `index` (0 pink, 1 violet, 2 indigo) is centred at `phase` on
    // a canvas of width `w` centred at `centre`.
    static QPointF blobCentre(qreal phase, int index, qreal w, QPointF centre);

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void _tick();
    qreal _margin() const;

    qreal _size;
    std::function<void()> _onTap;
    qreal _speed;
    qreal _glow;
    qreal _phase = 0;
    qint64 _lastTick = 0;
    bool _pressed = false;
    bool _longPressed = false;
    std::function<void()> _onLongPress;
    std::unique_ptr<Timer> _timer;
    std::unique_ptr<Timer> _hold;
};

// Four dots pulsing one after the other, a compact waiting sign.
class DotsLoader : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPeriodMs = 1100;
    DotsLoader(qreal dotSize = 8, qreal gap = 6, QWidget *parent = nullptr);
    ~DotsLoader() override;
    // How far dot `index` has swollen (0..1) at loop value `v` (0..1).
    static qreal dotLevel(qreal v, int index);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    qreal _dot;
    qreal _gap;
    qint64 _start = 0;
    std::unique_ptr<Timer> _timer;
};

} // namespace pv
