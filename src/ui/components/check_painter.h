#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace pv {

// The check mark of a "done" view, drawn up to a fraction of its length so
// that it can be animated stroke by stroke.
struct CheckPainter
{
    // Nothing at 0 or below; the whole mark at 1 or above.
    static void paint(QPainter &p, const QRectF &box, qreal progress, const QColor &color);
};

} // namespace pv
