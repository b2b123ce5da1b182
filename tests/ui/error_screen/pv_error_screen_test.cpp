#include "theme/pv_fixed_colors.h"
#include "ui/error_screen/pv_error_screen.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace pv::test {

class PvErrorScreenTest : public ::testing::Test
{
protected:
};

TEST_F(PvErrorScreenTest, BeforeTheRouterExistsTheButtonIsDisabled)
{
    PvErrorScreen screen;
    screen.resize(800, 600);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    EXPECT_EQ(screen.titleLabel()->text(), "Oups, cet écran n'a pas pu s'afficher");
    EXPECT_EQ(screen.textLabel()->text(), "Rien n'est perdu. Revenez à l'accueil et réessayez. Si cela se reproduit, "
                                          "écrivez-nous depuis l'assistance.");
    EXPECT_EQ(screen.homeButton()->text(), "Revenir à l'accueil");
    EXPECT_EQ(screen.titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(screen.homeButton()->isEnabled());
    QTest::mouseClick(screen.homeButton(), Qt::LeftButton);
    // The column is centred and never wider than 360.
    EXPECT_LE(screen.column()->width(), PvErrorScreen::kMaxWidth);
    const QPoint columnCentre = screen.column()->mapTo(&screen, screen.column()->rect().center());
    EXPECT_NEAR(columnCentre.x(), screen.width() / 2, 12);
}

TEST_F(PvErrorScreenTest, TheInstalledActionRunsAndItsFailureStaysInside)
{
    PvErrorScreen screen; // made before the action exists
    int home = 0;
    PvErrorScreen::goHome = [&] {
        ++home;
        throw std::runtime_error("navigator gone");
    };
    screen.resize(500, 500);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    ASSERT_TRUE(screen.homeButton()->isEnabled());
    QTest::mouseClick(screen.homeButton(), Qt::LeftButton);
    QTest::mouseClick(screen.homeButton(), Qt::LeftButton);
    EXPECT_EQ(home, 2);
}

TEST_F(PvErrorScreenTest, RendersItsOwnSurfaceAndDirectionInsideAForeignTree)
{
    // A failing part inside a dark, right-to-left tree.
    QWidget host;
    host.setLayoutDirection(Qt::RightToLeft);
    QPalette dark = host.palette();
    dark.setColor(QPalette::Window, PvFixed::color(PvFixed::slate900));
    dark.setColor(QPalette::WindowText, PvFixed::color(PvFixed::white));
    host.setPalette(dark);
    host.resize(600, 400);
    auto *screen = new PvErrorScreen(&host);
    screen->setGeometry(host.rect());
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_EQ(screen->layoutDirection(), Qt::LeftToRight);
    const QImage image = screen->grab().toImage();
    EXPECT_EQ(image.pixelColor(4, 4), PvFixed::color(PvFixed::gray50));
    EXPECT_EQ(screen->titleLabel()->palette().color(QPalette::WindowText), PvFixed::color(PvFixed::gray900));
}

TEST_F(PvErrorScreenTest, GuardStandsInForAPartThatFailsToBuild)
{
    QWidget parent;
    QWidget *built = PvErrorScreen::guard([](QWidget *p) { return new QLabel(QStringLiteral("ok"), p); }, &parent);
    EXPECT_TRUE(qobject_cast<QLabel *>(built));
    EXPECT_EQ(built->parentWidget(), &parent);

    QWidget *failed = PvErrorScreen::guard([](QWidget *) -> QWidget * { throw std::runtime_error("bad row"); }, &parent);
    ASSERT_TRUE(qobject_cast<PvErrorScreen *>(failed));
    EXPECT_EQ(failed->parentWidget(), &parent);
    EXPECT_TRUE(qobject_cast<PvErrorScreen *>(PvErrorScreen::guard({}, &parent)));
}

} // namespace pv::test
