#include "support/fake_clock.h"
#include "widgets/plasma_orb.h"

#include <QApplication>
#include <QDir>
#include <cmath>
#include <gtest/gtest.h>

namespace pv {
namespace {

using namespace std::chrono_literals;

// Orbs of one speed created at different moments show the same plasma; a
// hidden orb stops and takes up again without a jump.
TEST(PlasmaOrb, OrbsShareOneClock)
{
    test::FakeClock clock;
    PlasmaOrb first(68);
    first.show();
    // Moments where both orbs have just ticked (every 42 ms of their own).
    clock.advance(504ms);
    PlasmaOrb second(30);
    second.show();
    clock.advance(1008ms);
    EXPECT_NEAR(first.phase(), second.phase(), 1e-9);
    const qreal expected = 1512.0 / 6000 * 2 * M_PI;
    EXPECT_NEAR(first.phase(), expected, 1e-9);
    second.hide();
    clock.advance(420ms);
    second.show();
    clock.advance(42ms);
    EXPECT_NEAR(first.phase() - second.phase(), 420.0 / 6000 * 2 * M_PI, 1e-9);
    QDir().mkpath(QStringLiteral("shots"));
    first.resize(120, 120);
    EXPECT_TRUE(first.grab().toImage().save(QStringLiteral("shots/plasma_orb.png")));
}

TEST(PlasmaOrb, BlobsAndDotsAtRest)
{
    const QPointF c(50, 50);
    struct Row
    {
        int index;
        qreal p;
    };
    const Row rows[] = {{0, 0.0}, {1, 2.1}, {2, 4.2}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.index);
        const QPointF at = PlasmaOrb::blobCentre(0, row.index, 100, c);
        EXPECT_NEAR(at.x(), 50 + std::cos(row.p) * 20, 1e-9);
        EXPECT_NEAR(at.y(), 50 + std::sin(1.3 * row.p) * 20, 1e-9);
    }
    const auto easeInOut = [](qreal t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; };
    EXPECT_DOUBLE_EQ(DotsLoader::dotLevel(0, 0), 0.0);
    EXPECT_NEAR(DotsLoader::dotLevel(0, 1), easeInOut(0.3), 1e-12);
    EXPECT_NEAR(DotsLoader::dotLevel(0, 2), easeInOut(0.6), 1e-12);
    EXPECT_NEAR(DotsLoader::dotLevel(0, 3), easeInOut(0.9), 1e-12);
    EXPECT_NEAR(DotsLoader::dotLevel(0.5, 0), 1.0, 1e-12);
}

} // namespace
} // namespace pv
