#pragma once

#include "theme/pv_text.h"

#include <QObject>
#include <QWidget>
#include <functional>
#include <memory>

namespace pv {

class PvAnimation;
class Timer;

// A number that runs to its target over a duration (ease-out cubic) on the
// application clock. A new target runs from the number shown; under reduced
// motion, or when `instant`, the target shows at once.
class PvAnimatedValue : public QObject
{
    Q_OBJECT
public:
    PvAnimatedValue(double value, int durationMs = 900, double from = 0, bool instant = false,
                    QObject *parent = nullptr);

    double current() const { return _current; }
    double target() const { return _target; }
    void setValue(double value);
    // Jumps to the target at once.
    void finish();

signals:
    void changed(double current);

private:
    void step(qreal t);

    double _current;
    double _start;
    double _target;
    PvAnimation *_run;
};

// A number counting up as one line of text through a formatter. The
// formatter sees the exact target on the last frame.
class PvCountUp : public QWidget
{
    Q_OBJECT
public:
    using Formatter = std::function<QString(double)>;
    PvCountUp(double value, Formatter formatter, PvTextStyle style = {}, int durationMs = 900,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, QWidget *parent = nullptr);
    void setValue(double value) { _value->setValue(value); }
    QString text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *event) override;

private:
    bool _shown = false;
    PvAnimatedValue *_value;
    Formatter _formatter;
    PvTextStyle _style;
    Qt::Alignment _align;
};

// Fades its child in while sliding it up by `offset`, after `delayMs`.
class PvReveal : public QWidget
{
    Q_OBJECT
public:
    PvReveal(QWidget *child, int delayMs, int durationMs = 260, qreal offset = 8, QWidget *parent = nullptr);
    ~PvReveal() override;
    static int stagger(int index, int stepMs = 40) { return index * stepMs; }
    qreal progress() const;
    QWidget *child() const { return _child; }

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void apply();
    QWidget *_child;
    qreal _offset;
    PvAnimation *_run;
    std::unique_ptr<Timer> _delay;
};

} // namespace pv
