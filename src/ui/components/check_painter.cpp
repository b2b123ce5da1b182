#include "ui/components/check_painter.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace pv {

void CheckPainter::paint(QPainter &p, const QRectF &box, qreal progress, const QColor &color)
{
    if (progress <= 0)
        return;
    progress = std::min<qreal>(progress, 1);
    const QPointF a(box.left() + box.width() * 0.27, box.top() + box.height() * 0.52);
    const QPointF b(box.left() + box.width() * 0.44, box.top() + box.height() * 0.68);
    const QPointF c(box.left() + box.width() * 0.74, box.top() + box.height() * 0.36);
    const qreal first = QLineF(a, b).length();
    const qreal total = first + QLineF(b, c).length();
    const qreal drawn = total * progress;
    QPainterPath path(a);
    if (drawn <= first) {
        path.lineTo(a + (b - a) * (drawn / first));
    } else {
        path.lineTo(b);
        path.lineTo(b + (c - b) * ((drawn - first) / (total - first)));
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, std::max<qreal>(2, box.width() * 0.08), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

} // namespace pv
