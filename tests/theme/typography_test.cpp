#include "theme/pv_breakpoint.h"
#include "theme/pv_control_height.h"
#include "theme/pv_fonts.h"
#include "theme/pv_media.h"
#include "theme/pv_radius.h"
#include "theme/pv_responsive.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "theme/pv_upper_text.h"

#include <QDir>
#include <QImage>
#include <QtMath>
#include <QLabel>
#include <QScrollArea>
#include <gtest/gtest.h>

using namespace pv;

TEST(PvTextStyles, SizesWeightsHeightsAndDefaultColours)
{
    const struct
    {
        const char *name;
        PvTextStyle style;
        qreal size;
        int weight;
        std::optional<qreal> height;
        quint32 color;
    } cases[] = {
        {"xxxs", PvText::xxxs(), 8, 400, 1.25, 0xFF111827},
        {"xs", PvText::xs(), 12, 400, 16.0 / 12, 0xFF111827},
        {"sm", PvText::sm(), 14, 400, 20.0 / 14, 0xFF111827},
        {"lg", PvText::lg(), 18, 600, 28.0 / 18, 0xFF111827},
        {"xxl", PvText::xxl(), 24, 700, 32.0 / 24, 0xFF111827},
        {"xxxl", PvText::xxxl(), 30, 900, 1.2, 0xFFFFFFFF},
        {"hero", PvText::hero(), 48, 800, 1.0, 0xFFFFFFFF},
        {"label", PvText::label(), 13, 500, std::nullopt, 0xFF111827},
        {"statValue", PvText::statValue(), 26, 700, 1.1, 0xFFFFFFFF},
        {"kpiValue", PvText::kpiValue(), 30, 700, 1.1, 0xFFFFFFFF},
        {"button", PvText::button({}, 15), 15, 600, 1.2, 0xFF111827},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.style.family, QStringLiteral("Inter"));
        EXPECT_EQ(c.style.size, c.size);
        EXPECT_EQ(c.style.weight, c.weight);
        EXPECT_EQ(c.style.height, c.height);
        EXPECT_EQ(c.style.color.rgba(), c.color);
    }
    EXPECT_DOUBLE_EQ(PvText::upper({}, 11).letterSpacing, 0.55);
    EXPECT_EQ(PvText::upper({}, 11).color.rgba(), 0xFF6B7280u);
    EXPECT_DOUBLE_EQ(PvText::wordmark().letterSpacing, -0.5);
    EXPECT_FALSE(PvText::mono().color.isValid()); // inherits
    EXPECT_EQ(PvText::mono().family, QStringLiteral("Menlo"));
    EXPECT_FALSE(PvText::mono().evenLeading);
    EXPECT_EQ(PvText::poppins().color.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(PvText::poppins().family, QStringLiteral("Poppins"));
    EXPECT_EQ(PvText::pick(false, &PvText::base, &PvText::sm)({}, 500).size, 14);

    const QFont f = PvText::xs(QColor(), 600).font();
    EXPECT_EQ(f.pixelSize(), 12);
    EXPECT_EQ(f.weight(), QFont::DemiBold);
    EXPECT_DOUBLE_EQ(PvText::xs().lineHeightPx(), 16);
    EXPECT_EQ(PvRadius::rXl, 20);
    EXPECT_EQ(PvRadius::rFull, 9999);
}

TEST(PvBreakpoint, BoundariesAndWindowWidth)
{
    const std::pair<qreal, PvBreakpoint::Value> cases[] = {
        {0, PvBreakpoint::mobile},       {767.9, PvBreakpoint::mobile},  {768, PvBreakpoint::tablet},
        {1023.9, PvBreakpoint::tablet},  {1024, PvBreakpoint::desktop}, {2560, PvBreakpoint::desktop},
    };
    for (const auto &[width, expected] : cases) {
        SCOPED_TRACE(width);
        EXPECT_EQ(PvBreakpoint::forWidth(width), expected);
    }

    QWidget window;
    auto *child = new QWidget(&window);
    window.resize(900, 600);
    child->resize(100, 100);
    EXPECT_EQ(PvBreakpoint::of(child), PvBreakpoint::tablet);
    window.resize(1100, 600);
    EXPECT_EQ(PvBreakpoint::of(child), PvBreakpoint::desktop);
}

TEST(PvResponsive, RebuildsOnClassChangeAndUsesWindowWidthInAScroller)
{
    int builds = 0;
    auto builder = [&builds](PvBreakpoint::Value v) {
        ++builds;
        return new QLabel(QString::number(int(v)));
    };
    PvResponsive responsive(builder);
    responsive.resize(500, 100);
    responsive.show();
    EXPECT_EQ(responsive.breakpoint(), PvBreakpoint::mobile);
    const int afterMobile = builds;
    responsive.resize(600, 100); // same class: no rebuild
    EXPECT_EQ(builds, afterMobile);
    responsive.resize(1200, 100);
    EXPECT_EQ(responsive.breakpoint(), PvBreakpoint::desktop);
    EXPECT_EQ(builds, afterMobile + 1);

    QWidget window;
    window.resize(1300, 700);
    auto *area = new QScrollArea(&window);
    auto *inner = new PvResponsive(builder);
    area->setWidget(inner);
    inner->resize(300, 100);
    window.show();
    EXPECT_EQ(inner->availableWidth(), 1300);
    EXPECT_EQ(inner->breakpoint(), PvBreakpoint::desktop);
}

TEST(PvControlHeight, NearestEnclosingHeightOrNone)
{
    QWidget outside;
    EXPECT_FALSE(PvControlHeight::of(&outside).has_value());

    auto *field = new QWidget;
    PvControlHeight scope(PvControlHeight::large, field);
    EXPECT_EQ(PvControlHeight::of(field), 46);
    int notified = 0;
    QObject::connect(&scope, &PvControlHeight::heightChanged, [&notified] { ++notified; });
    scope.setHeight(46);
    EXPECT_EQ(notified, 0);
    scope.setHeight(38);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(PvControlHeight::of(field), 38);
}

TEST(PvMedia, ResolverIsReplaceableAndSkippedForEmptyPaths)
{
    int calls = 0;
    PvMedia::setResolver([&calls](const QString &p) {
        ++calls;
        return QStringLiteral("https://media.example/") + p;
    });
    EXPECT_FALSE(PvMedia::resolveOrNull(QString()).has_value());
    EXPECT_FALSE(PvMedia::resolveOrNull(std::nullopt).has_value());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(PvMedia::resolveOrNull(QStringLiteral("a.png")), QStringLiteral("https://media.example/a.png"));
    PvMedia::setResolver({});
    EXPECT_EQ(PvMedia::resolve(QStringLiteral("a.png")), QStringLiteral("a.png"));
}

TEST(PvFonts, BundledFamiliesLoadWhenInstalled)
{
    const auto loaded = PvFonts::loadBundled();
    if (loaded.files == 0)
        GTEST_SKIP() << "no bundled fonts in this build; the system families stand in";
    for (const QString &family : {QStringLiteral("Inter"), QStringLiteral("Poppins"), QStringLiteral("Material Icons"),
                                  PvFonts::fontAwesomeFamily(), PvFonts::fontAwesomeBrandsFamily()}) {
        SCOPED_TRACE(::testing::Message() << family.toStdString() << " in " << loaded.folder.toStdString());
        EXPECT_TRUE(loaded.families.contains(family));
    }
    EXPECT_TRUE(PvFonts::has(QStringLiteral("Inter")));
    // The solid style has the building-columns glyph.
    const QFontMetricsF fm(PvFonts::fontAwesome(PvFonts::IconStyle::solid, 16));
    EXPECT_TRUE(fm.inFontUcs4(0xF19C));
    EXPECT_EQ(PvFonts::loadBundled().files, loaded.files); // once only
}

TEST(PvUpperText, UpperCaseInTheMutedInkCutToItsLines)
{
    PvUpperText label(QStringLiteral("total due"), 11);
    EXPECT_DOUBLE_EQ(label.style().letterSpacing, 0.55);
    EXPECT_EQ(label.style().color, PvTheme::of(&label).textMuted);
    label.setMaxLines(2);
    EXPECT_EQ(label.sizeHint().height(), qCeil(PvText::upper({}, 11).lineHeightPx() * 2));

    // A long text in a narrow label is cut, never painted past its width.
    label.setMaxLines(1);
    label.setText(QStringLiteral("a very long caption that cannot fit"));
    label.setColor(QColor(Qt::black));
    label.resize(60, label.sizeHint().height());
    QImage image(label.size() + QSize(40, 0), QImage::Format_ARGB32);
    image.fill(Qt::white);
    label.render(&image);
    bool inked = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                inked = true;
                EXPECT_LT(x, 60);
            }
        }
    }
    EXPECT_TRUE(inked);
}
