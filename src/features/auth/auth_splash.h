#pragma once

#include <QPainterPath>
#include <QWidget>
#include <array>
#include <memory>

namespace pv {
class Timer;
}

namespace pv::auth {

// The mark's animation at t seconds: sweep, head, rim and glow, each a pure
// function of t (infinite t is the still frame).
struct SplashFrame
{
    qreal sweep = 0;
    qreal head = 0;
    qreal rim = 0;
    qreal glow = 0;
};
SplashFrame splashZeltraAt(qreal t);
// The mark's side for a screen: 0.34 of its shortest side, within 112..160.
qreal splashMarkSizeFor(QSizeF screen);
// A cubic Bézier easing through (x1, y1) and (x2, y2), at x.
qreal splashCurve(qreal x1, qreal y1, qreal x2, qreal y2, qreal x);
// One dot of the bouncing row at t: brightness 0.6..1 and lift.
struct SplashDot
{
    qreal brightness = 1;
    qreal lift = 0;
};
SplashDot splashDotAt(int index, qreal t, qreal diameter, bool still);

// The start-up scene: backdrop, the mark drawing itself, the wordmark, then
// the tagline and the dots. Driven by the application clock; a frame is
// reproduced from its time alone (setTime).
class PvSplashScene : public QWidget
{
    Q_OBJECT
public:
    explicit PvSplashScene(QWidget *parent = nullptr);
    ~PvSplashScene() override;

    qreal time() const { return _time; }
    void setTime(qreal seconds);
    bool moreShown() const { return _more; }
    void showMore();
    // The tagline and dots fade in over 350 ms from the moment they are
    // shown (at once in the still frame); 0 before.
    qreal moreOpacity() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void tick();
    std::unique_ptr<Timer> _ticker;
    std::unique_ptr<Timer> _moreTimer;
    qint64 _startMs = 0;
    qreal _time = 0;
    bool _still = false;
    bool _more = false;
    qreal _moreAt = 0;
};

// The page of "/splash": the scene on the splash colour. It does not navigate;
// the router's splash gate decides when to leave.
class AuthSplashScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AuthSplashScreen(QWidget *parent = nullptr);
    PvSplashScene *scene() const { return _scene; }

private:
    PvSplashScene *_scene;
};

} // namespace pv::auth
