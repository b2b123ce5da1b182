#include "ui/components/confetti_painter.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace pv {

qreal ConfettiPainter::fade(qreal t) { return t <= 0.7 ? 1.0 : std::clamp((1 - t) / 0.3, 0.0, 1.0); }

QPointF ConfettiPainter::position(const ConfettiParticle &particle, const QSizeF &area, qreal t)
{
    const qreal reach = 0.9 * area.height();
    return {std::cos(particle.angle) * particle.distance * reach * t + area.width() / 2 +
                particle.drift * area.width() * t,
            std::sin(particle.angle) * particle.distance * reach * t + 0.42 * area.height() + 1.25 * reach * t * t};
}

void ConfettiPainter::paint(QPainter &p, const QSizeF &area, qreal t, const std::vector<ConfettiParticle> &particles)
{
    const int alpha = int(std::lround(fade(t) * 255));
    if (alpha <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const ConfettiParticle &particle : particles) {
        QColor colour = particle.color;
        colour.setAlpha(alpha);
        // The width swings with the spin, like a card turning over.
        const qreal width = particle.width * (std::abs(std::cos(1.7 * particle.spin * t)) * 0.8 + 0.2);
        p.save();
        p.translate(position(particle, area, t));
        p.rotate(qRadiansToDegrees(particle.spin * t));
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(-width / 2, -particle.height / 2, width, particle.height), 1.5, 1.5);
        p.restore();
    }
    p.restore();
}

} // namespace pv
