#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

#include <vector>

class QPainter;

namespace pv {

// One piece of confetti; its owner draws the random values.
struct ConfettiParticle
{
    qreal angle = 0;    // direction of flight, radians
    qreal distance = 1; // share of the burst's reach
    qreal spin = 0;     // radians turned over the whole burst
    qreal width = 8;
    qreal height = 12;
    qreal drift = 0;    // sideways drift, share of the width
    QColor color;
};

// A burst of confetti as a pure function of its progress t (0..1): the pieces
// fly out from a point a little above the centre, fall, spin like turning
// cards and fade over the last 30 %.
struct ConfettiPainter
{
    static qreal fade(qreal t);
    static QPointF position(const ConfettiParticle &particle, const QSizeF &area, qreal t);
    static void paint(QPainter &p, const QSizeF &area, qreal t, const std::vector<ConfettiParticle> &particles);
};

} // namespace pv
