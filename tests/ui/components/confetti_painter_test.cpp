#include "ui/components/confetti_painter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace pv {
namespace {

int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

TEST(ConfettiPainter, BurstsFromAboveTheCentreFallsAndFades)
{
    const QSizeF area(400, 300);
    const std::vector<ConfettiParticle> particles{
        {0.0, 1.0, 3.0, 10, 14, 0.0, QColor(Qt::red)},
        {M_PI, 0.5, -2.0, 10, 14, 0.1, QColor(Qt::blue)},
        {-M_PI / 2, 0.8, 1.0, 10, 14, -0.05, QColor(Qt::green)},
    };
    struct Row
    {
        qreal t;
        qreal fade;
        bool drawn;
    };
    for (const Row row : {Row{0, 1, true}, Row{0.5, 1, true}, Row{0.85, 0.5, true}, Row{1, 0, false}}) {
        SCOPED_TRACE(row.t);
        EXPECT_NEAR(ConfettiPainter::fade(row.t), row.fade, 1e-9);
        QImage image(area.toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        ConfettiPainter::paint(p, area, row.t, particles);
        p.end();
        EXPECT_EQ(opaquePixels(image) > 0, row.drawn);
        for (const ConfettiParticle &particle : particles) {
            const QPointF at = ConfettiPainter::position(particle, area, row.t);
            if (row.t == 0) {
                EXPECT_NEAR(at.x(), 200, 1e-9);
                EXPECT_NEAR(at.y(), 126, 1e-9);
            }
            const QPoint pixel = at.toPoint();
            if (row.drawn && image.rect().contains(pixel) && row.t > 0) {
                // The piece's own colour at its centre, at the burst's opacity.
                EXPECT_NEAR(qAlpha(image.pixel(pixel)), int(std::lround(row.fade * 255)), 2);
            }
        }
    }
    // Pieces fall: the one thrown sideways ends lower than it started.
    EXPECT_GT(ConfettiPainter::position(particles[0], area, 0.8).y(), 126);
}

} // namespace
} // namespace pv
