#include "features/auth/auth_splash.h"

#include "support/fake_clock.h"
#include "theme/pv_fonts.h"
#include "ui/components/motion.h"

#include <QApplication>
#include <QDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace pv::auth {
namespace {

using namespace std::chrono_literals;

TEST(AuthSplash, TimelineIsAFunctionOfTimeAlone)
{
    const qreal inf = std::numeric_limits<qreal>::infinity();
    const struct
    {
        qreal t;
        qreal sweep, head, rim, glow;
    } rows[] = {
        {0, 0, 0, 1, 0},
        {0.9, 1, 0, 1, -1},
        {1.0, 1, 0, 1, -1}, // glow checked below
        {1.2, 1, 0, -1, -1},
        {1.4, 1, 0, 0, 0},
        {2.0, 1, 0, 0, 0},
        {inf, 1, 0, 0, 0},
        {std::nan(""), 1, 0, 0, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.t);
        const SplashFrame f = splashZeltraAt(r.t);
        EXPECT_NEAR(f.sweep, r.sweep, 1e-6);
        EXPECT_NEAR(f.head, r.head, 1e-6);
        if (r.rim >= 0) {
            EXPECT_NEAR(f.rim, r.rim, 1e-6);
        }
        if (r.glow >= 0) {
            EXPECT_NEAR(f.glow, r.glow, 1e-6);
        }
        // The same time always gives the same frame.
        const SplashFrame again = splashZeltraAt(r.t);
        EXPECT_EQ(f.sweep, again.sweep);
        EXPECT_EQ(f.glow, again.glow);
    }
    // The head leads the sweep in the middle, the glow peaks at 0.9 near 1.0 s,
    // the rim fades between 1.0 and 1.4 s.
    EXPECT_NEAR(splashZeltraAt(0.45).head, 1, 1e-6);
    EXPECT_NEAR(splashZeltraAt(0.78 + 0.5 * 0.45).glow, 0.9, 1e-3);
    EXPECT_GT(splashZeltraAt(1.2).rim, 0);
    EXPECT_LT(splashZeltraAt(1.2).rim, 1);
    EXPECT_EQ(splashMarkSizeFor(QSizeF(1280, 800)), 160);
    EXPECT_EQ(splashMarkSizeFor(QSizeF(390, 844)), 390 * 0.34);
    EXPECT_EQ(splashMarkSizeFor(QSizeF(200, 200)), 112);
    // Each dot hops after its left neighbour; still dots rest lit.
    EXPECT_EQ(splashDotAt(2, 0.2, 10, false).lift, 0);
    EXPECT_NEAR(splashDotAt(0, 0.33, 10, false).lift, 12.0 / 11.0 * 10, 1e-6);
    EXPECT_NEAR(splashDotAt(1, 0.18 + 0.33, 10, false).lift, 12.0 / 11.0 * 10, 1e-6);
    EXPECT_EQ(splashDotAt(3, 5, 10, true).brightness, 1);
}

TEST(AuthSplash, SceneFollowsTheApplicationClockAndShowsTheTaglineAfter1800ms)
{
    PvMotion::setReduced(false);
    test::FakeClock clock;
    AuthSplashScreen screen;
    screen.resize(1280, 800);
    screen.show();
    EXPECT_EQ(screen.scene()->time(), 0);
    clock.advance(500ms);
    EXPECT_NEAR(screen.scene()->time(), 0.5, 0.02);
    EXPECT_FALSE(screen.scene()->moreShown());
    clock.advance(1300ms);
    EXPECT_TRUE(screen.scene()->moreShown());
    // The tagline then fades in over 350 ms on the standard ease-out curve.
    const struct
    {
        std::chrono::milliseconds after;
        qreal low, high;
    } fades[] = {{0ms, 0.0, 0.05}, {175ms, 0.55, 0.8}, {175ms, 0.999, 1.0}, {500ms, 1.0, 1.0}};
    for (const auto &row : fades) {
        SCOPED_TRACE(row.after.count());
        clock.advance(row.after);
        EXPECT_GE(screen.scene()->moreOpacity(), row.low);
        EXPECT_LE(screen.scene()->moreOpacity(), row.high);
    }
}

// The still splash (reduced motion), wide and narrow, as PNG files
// (gallery_auth/splash_*.png); light and dark look the same by design.
TEST(AuthSplash, StillFrameGallery)
{
    PvFonts::loadBundled();
    PvMotion::setReduced(true);
    test::FakeClock clock;
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_auth");
    QDir().mkpath(folder);
    for (const auto &[name, size] : {std::pair{QStringLiteral("wide"), QSize(1280, 800)}, std::pair{QStringLiteral("narrow"), QSize(390, 844)}}) {
        AuthSplashScreen screen;
        screen.resize(size);
        screen.show();
        clock.advance(1900ms);
        EXPECT_TRUE(std::isinf(screen.scene()->time()));
        EXPECT_TRUE(screen.scene()->moreShown());
        EXPECT_EQ(screen.scene()->moreOpacity(), 1) << "at once when still";
        const QImage image = screen.grab().toImage();
        // The mark's tile sits in the middle of the screen above the wordmark.
        const qreal m = splashMarkSizeFor(size);
        const QColor centre = image.pixelColor(size.width() / 2, int(size.height() / 2 - m / 2));
        EXPECT_GT(centre.blue(), 150) << qPrintable(centre.name());
        EXPECT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("splash_still_") + name + QStringLiteral(".png"))));
    }
}

} // namespace
} // namespace pv::auth
