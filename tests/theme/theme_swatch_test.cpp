#include "theme/brand_colors.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_swatch.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace pv;

// Writes the swatch of both colour sets and the type scale next to the test
// executable, and checks that every chip shows its token.
TEST(PvThemeSwatch, WritesBothSetsAndTheTypeScale)
{
    PvFonts::loadBundled();
    QList<PvThemeSwatch::Cell> cells;
    const QImage image = PvThemeSwatch::render(&cells);
    ASSERT_EQ(cells.size(), 2 * int(PvTheme::slotList().size()));

    for (const auto &cell : cells) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(cell.dark ? "dark" : "light", cell.name).toStdString());
        const QColor background = (cell.dark ? PvTheme::dark() : PvTheme::light()).background;
        const QColor expected = BrandColors::blend(cell.color, background);
        const QColor shown = image.pixelColor(cell.rect.center().toPoint());
        EXPECT_NEAR(shown.red(), expected.red(), 1);
        EXPECT_NEAR(shown.green(), expected.green(), 1);
        EXPECT_NEAR(shown.blue(), expected.blue(), 1);
    }

    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("theme_swatch.png"));
    ASSERT_TRUE(image.save(path));
    EXPECT_FALSE(QImage(path).isNull());
}
