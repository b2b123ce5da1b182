#include "component_test_support.h"

#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/gallery/png_gallery.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace pv::test {
namespace {

// The gallery writes next to the test executable, for the reviewer; a page
// registered from outside the controls joins it.
TEST(Gallery, WritesEveryPageInBothThemesWithProbes)
{
    static int built = 0; // the registry outlives the test
    built = 0;
    PvPngGallery::registerSheet(QStringLiteral("extra"), [] {
        ++built;
        auto *s = new PvGallerySheet(QStringLiteral("Extra"));
        s->add(QStringLiteral("badge"), new PvBadge(QStringLiteral("Nouveau"), {.variant = PvBadgeVariant::indigo}));
        return s;
    });
    // Registered again under the same name: replaces, keeps one page.
    PvPngGallery::registerSheet(QStringLiteral("extra"), [] {
        ++built;
        auto *s = new PvGallerySheet(QStringLiteral("Extra"));
        s->add(QStringLiteral("badge"), new PvBadge(QStringLiteral("Nouveau"), {.variant = PvBadgeVariant::purple}));
        return s;
    });
    const QStringList names = PvPngGallery::pageNames();
    EXPECT_EQ(names.count(QStringLiteral("extra")), 1);
    EXPECT_EQ(names.first(), QStringLiteral("buttons")); // the controls' own pages come first

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    const auto pages = PvPngGallery::render(folder);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(built, 2); // once per theme

    // Every page in both themes, but the authentication pages, which have one look.
    QStringList files;
    for (const auto &page : pages)
        files << page.file;
    for (const QString &name : names)
        for (const char *theme : {"light", "dark"}) {
            SCOPED_TRACE(::testing::Message() << name.toStdString() << " " << theme);
            const bool authOnly = name.startsWith(QStringLiteral("auth")) && QLatin1String(theme) == QLatin1String("dark");
            EXPECT_EQ(files.contains(name + QLatin1Char('_') + QLatin1String(theme) + QStringLiteral(".png")), !authOnly);
        }
    for (const auto &page : pages) {
        SCOPED_TRACE(page.file.toStdString());
        const QImage image(QDir(folder).filePath(page.file));
        ASSERT_FALSE(image.isNull());
        EXPECT_GT(image.width(), 100);
        if (!page.file.startsWith(QStringLiteral("auth"))) {
            EXPECT_FALSE(page.probes.isEmpty());
        }
    }

    // The manifest lists the same files with their probes.
    QFile manifest(QDir(folder).filePath(QStringLiteral("manifest.json")));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    const QJsonArray listed = QJsonDocument::fromJson(manifest.readAll()).object().value(QStringLiteral("files")).toArray();
    EXPECT_EQ(listed.size(), pages.size());
    EXPECT_FALSE(listed.first().toObject().value(QStringLiteral("probes")).toArray().isEmpty());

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
