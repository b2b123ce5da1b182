#include "component_test_support.h"

#include "theme/pv_theme.h"
#include "ui/components/toast.h"
#include "ui/gallery/pv_gallery.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace pv::test {
namespace {

// The gallery writes next to the test executable, for the reviewer.
TEST(Gallery, WritesEveryPageInBothThemesWithProbes)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    const auto pages = PvGallery::render(folder);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(pages.size(), 17);
    for (const auto &page : pages) {
        SCOPED_TRACE(page.file.toStdString());
        const QImage image(QDir(folder).filePath(page.file));
        ASSERT_FALSE(image.isNull());
        EXPECT_GT(image.width(), 100);
        if (!page.file.startsWith(QStringLiteral("auth"))) {
            EXPECT_FALSE(page.probes.isEmpty());
        }
    }
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("manifest.json"))));
    // The same control is painted from each theme's own tokens.
    const auto probe = [&](const QString &file, const QString &what) {
        for (const auto &page : pages)
            if (page.file == file)
                for (const auto &p : page.probes)
                    if (p.what == what)
                        return p.color;
        return QColor();
    };
    EXPECT_EQ(probe(QStringLiteral("buttons_light.png"), QStringLiteral("secondary fill")).rgb(), PvTheme::light().surface.rgb());
    EXPECT_EQ(probe(QStringLiteral("buttons_dark.png"), QStringLiteral("secondary fill")).rgb(), PvTheme::dark().surface.rgb());
}

} // namespace
} // namespace pv::test
