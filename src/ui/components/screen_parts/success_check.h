#pragma once

#include <QWidget>

class QPainter;

namespace pv::success {

// The white check mark that a success message draws in its icon while the
// icon animates: the path is stroked up to `progress` of its length.
class Check : public QWidget
{
    Q_OBJECT
public:
    explicit Check(QWidget *parent = nullptr);
    void setProgress(qreal progress);
    qreal progress() const { return _progress; }

    // Draws the mark on the square `box`; nothing at 0 or below.
    static void paint(QPainter &p, const QRectF &box, qreal progress);
    // The stroke's progress at the icon animation's `t` (0..1): it starts after
    // 15 % of the animation and is complete at 75 %, easing out.
    static qreal progressAt(qreal t);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qreal _progress = 0;
};

} // namespace pv::success
