#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace pv {
class Timer;
}

namespace pv::questionnaire {

// The emoji that celebrates a step change: for one second it rises 40 px,
// grows from half to one and a half times its size and fades in then out,
// at a random place of the upper middle of the screen; it takes no clicks
// and removes itself. Runs on the application clock.
class QuizSparkle : public QWidget
{
    Q_OBJECT
public:
    explicit QuizSparkle(QWidget *screen);
    ~QuizSparkle() override;
    const QString &emoji() const { return _emoji; }
    // Where its centre starts, as fractions of the screen's width and height.
    QPointF at() const { return _at; }
    // 0..1 over its second.
    qreal progress() const;
    // The opacity at progress v: v / 0.3 rising, then (1 − v) / 0.7.
    static qreal opacityAt(qreal v);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _emoji;
    QPointF _at;
    qint64 _start = 0;
    std::unique_ptr<Timer> _frames;
};

} // namespace pv::questionnaire
