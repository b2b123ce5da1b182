#include "ui/components/screen_parts/success_check.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace pv::success {

Check::Check(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Check::setProgress(qreal progress)
{
    if (qFuzzyCompare(1 + progress, 1 + _progress))
        return;
    _progress = progress;
    update();
}

qreal Check::progressAt(qreal t)
{
    const qreal x = std::clamp((t - 0.15) / 0.6, 0.0, 1.0);
    return 1 - std::pow(1 - x, 3);
}

void Check::paint(QPainter &p, const QRectF &box, qreal progress)
{
    if (progress <= 0)
        return;
    progress = std::min<qreal>(progress, 1);
    const qreal w = box.width();
    const qreal h = box.height();
    const QPointF a(box.left() + 0.12 * w, box.top() + 0.52 * h);
    const QPointF b(box.left() + 0.42 * w, box.top() + 0.80 * h);
    const QPointF c(box.left() + 0.90 * w, box.top() + 0.22 * h);
    const qreal first = QLineF(a, b).length();
    const qreal second = QLineF(b, c).length();
    const qreal drawn = (first + second) * progress;
    QPainterPath path(a);
    if (drawn <= first) {
        path.lineTo(a + (b - a) * (drawn / first));
    } else {
        path.lineTo(b);
        path.lineTo(b + (c - b) * std::min<qreal>(1, (drawn - first) / second));
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 0.16 * w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void Check::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const qreal side = std::min(width(), height());
    paint(p, QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side), _progress);
}

} // namespace pv::success
