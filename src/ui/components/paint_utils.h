#pragma once

#include "theme/pv_text.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace pv {

// Draws `text` as plain text in `style` inside `rect`, elided to one line
// unless `lines` allows more (the last line then ends with an ellipsis).
void pvDrawText(QPainter &p, const QRectF &rect, const PvTextStyle &style, const QString &text,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, int lines = 1);
qreal pvTextWidth(const PvTextStyle &style, const QString &text);

QPainterPath pvRoundedPath(const QRectF &rect, qreal radius);
// A soft drop shadow under `path`: `blur` approximated by stacked translucent rings.
void pvPaintShadow(QPainter &p, const QPainterPath &path, const QColor &color, QPointF offset, qreal blur,
                   qreal spread = 0);
// `a` mixed `t` of the way towards `b`.
QColor pvMix(const QColor &a, const QColor &b, qreal t);
QColor pvAlpha(QColor c, qreal opacity);
// The keyboard focus ring inside `rect` (a rounded box of `radius`): the
// theme's ring colour on the edge over a thin inner line of the surface, so
// that it stands out on filled and on plain controls alike.
void pvPaintFocusRing(QPainter &p, const QRectF &rect, qreal radius, const QColor &ring, const QColor &surface);
// `image` blurred like a Gaussian of `sigma` (three box passes each way).
QImage pvBlurred(const QImage &image, qreal sigma);

} // namespace pv
