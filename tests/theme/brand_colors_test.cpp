#include "theme/brand_colors.h"
#include "theme/brand_icon_tile.h"
#include "theme/gradient_outline_painter.h"
#include "theme/pv_theme.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace pv;

TEST(BrandColors, GradientSamplesClampAndInterpolate)
{
    EXPECT_EQ(BrandColors::at(-0.5).rgba(), 0xFFD100E9u);
    EXPECT_EQ(BrandColors::at(0).rgba(), 0xFFD100E9u);
    EXPECT_EQ(BrandColors::at(1.0 / 3).rgba(), 0xFF9651F0u);
    EXPECT_EQ(BrandColors::at(1).rgba(), 0xFF34DBFBu);
    EXPECT_EQ(BrandColors::at(2).rgba(), 0xFF34DBFBu);
    const QColor mid = BrandColors::at(0.5); // halfway between the second and third stops
    EXPECT_NEAR(mid.red(), (0x96 + 0x6B) / 2.0, 0.6);
    EXPECT_NEAR(mid.green(), (0x51 + 0x8E) / 2.0, 0.6);
    EXPECT_NEAR(mid.blue(), (0xF0 + 0xF5) / 2.0, 0.6);
}

TEST(BrandColors, TileColours)
{
    const QColor white = QColor::fromRgba(0xFFFFFFFF);
    const QColor pale = QColor::fromRgba(0xFFFDE68A);
    const QColor bg = BrandColors::tileBg(pale, white, false);
    EXPECT_EQ(bg.alpha(), 255); // opaque over an opaque base

    // Light: capped at 0.42, then darkened in 0.02 steps until 4.5 is met.
    const QColor ink = BrandColors::tileInk(pale, bg, false);
    EXPECT_GE(pvContrastRatio(ink, bg), 4.5);
    const double l = pvToHsl(ink).lightness;
    EXPECT_LT(l, 0.42);
    PvHsl lighter = pvToHsl(ink);
    lighter.lightness += 0.02;
    EXPECT_LT(pvContrastRatio(pvFromHsl(lighter), bg), 4.5);

    // A colour that passes at 0.42 stays at 0.42.
    const QColor indigo = QColor::fromRgba(0xFF4F46E5);
    const QColor indigoInk = BrandColors::tileInk(indigo, white, false);
    EXPECT_NEAR(pvToHsl(indigoInk).lightness, 0.42, 0.005);

    // Dark: the lightness lands in [0.66, 0.78].
    const double darkL = pvToHsl(BrandColors::tileInk(indigo, white, true)).lightness;
    EXPECT_GE(darkL, 0.655);
    EXPECT_LE(darkL, 0.785);

    EXPECT_NEAR(BrandColors::tileFill(indigo, true).alphaF(), 0.2, 0.003);
    EXPECT_NEAR(BrandColors::tileFill(indigo, false).alphaF(), 0.14, 0.003);
    EXPECT_EQ(BrandColors::tileShadow(indigo, true).size(), 1);
    const auto light = BrandColors::tileShadow(indigo, false);
    ASSERT_EQ(light.size(), 2);
    EXPECT_EQ(light[0].offset, QPointF(0, 5));
    EXPECT_EQ(light[0].spread, -2);

    const QLinearGradient outline = BrandColors::tileOutline({indigo, pale});
    ASSERT_EQ(outline.stops().size(), 3);
    EXPECT_NEAR(outline.stops()[0].second.alphaF(), 0.38, 0.003);
    EXPECT_NEAR(outline.stops()[2].second.alphaF(), 0.06, 0.003);
}

TEST(BrandIconTile, FillShadowAndOutline)
{
    const QColor base = PvTheme::light().surface;
    const QList<QColor> four = {QColor::fromRgba(0xFFD100E9), QColor::fromRgba(0xFF9651F0),
                                QColor::fromRgba(0xFF6B8EF5), QColor::fromRgba(0xFF34DBFB)};
    BrandIconTile single({four[0]}, false, base, nullptr, 40, 10);
    EXPECT_EQ(single.fillBrush().style(), Qt::SolidPattern);
    EXPECT_EQ(single.fillBrush().color(), BrandColors::tileBg(four[0], base, false));
    BrandIconTile several(four, true, PvTheme::dark().surface, nullptr, 40, 10);
    EXPECT_EQ(several.fillBrush().style(), Qt::LinearGradientPattern);
    EXPECT_EQ(several.shadowColor(), four[2]);

    // Painting the tile fills its centre with the tile background.
    QImage image(single.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(base);
    single.render(&image);
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    const QColor expected = BrandColors::tileBg(four[0], base, false);
    EXPECT_NEAR(centre.red(), expected.red(), 2);
    EXPECT_NEAR(centre.blue(), expected.blue(), 2);

    GradientOutlinePainter zero{QLinearGradient(), 0, 1};
    EXPECT_EQ(zero.outlineRadius(), 0);
    GradientOutlinePainter ten{QLinearGradient(), 10, 1};
    EXPECT_EQ(ten.outlineRadius(), 9.5);
    EXPECT_EQ(ten.outlineRect(QRectF(0, 0, 20, 20)), QRectF(0.5, 0.5, 19, 19));
}
