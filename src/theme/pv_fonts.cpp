#include "theme/pv_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QSet>

namespace pv {

namespace {

QStringList candidateFolders()
{
    QStringList folders;
    if (const QString env = qEnvironmentVariable("PV_FONT_DIR"); !env.isEmpty())
        folders << env;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
#ifdef PV_BUNDLED_FONT_DIR
    folders << QStringLiteral(PV_BUNDLED_FONT_DIR);
#endif
    return folders;
}

} // namespace

PvFonts::LoadResult PvFonts::loadBundled()
{
    static LoadResult loaded;
    if (!loaded.folder.isEmpty())
        return loaded;
    for (const QString &folder : candidateFolders()) {
        const QDir dir(folder);
        const QStringList files =
            dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
        if (files.isEmpty())
            continue;
        QSet<QString> families;
        for (const QString &file : files) {
            const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
            if (id < 0)
                continue;
            ++loaded.files;
            for (const QString &family : QFontDatabase::applicationFontFamilies(id))
                families.insert(family);
        }
        loaded.folder = dir.absolutePath();
        loaded.families = QStringList(families.begin(), families.end());
        loaded.families.sort();
        break;
    }
    return loaded;
}

bool PvFonts::has(const QString &family)
{
    return QFontDatabase::families().contains(family);
}

const QString &PvFonts::fontAwesomeFamily()
{
    static const QString name = QStringLiteral("Font Awesome 6 Free");
    return name;
}

const QString &PvFonts::fontAwesomeBrandsFamily()
{
    static const QString name = QStringLiteral("Font Awesome 6 Brands");
    return name;
}

const QString &PvFonts::materialIconsFamily()
{
    static const QString name = QStringLiteral("Material Icons");
    return name;
}

QFont PvFonts::fontAwesome(IconStyle style, int pixelSize)
{
    QFont f(style == IconStyle::brands ? fontAwesomeBrandsFamily() : fontAwesomeFamily());
    f.setPixelSize(pixelSize);
    // Solid and regular share one family and differ by weight.
    f.setWeight(style == IconStyle::solid ? QFont::Black : QFont::Normal);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QFont PvFonts::materialIcons(int pixelSize)
{
    QFont f(materialIconsFamily());
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QString PvFonts::glyph(char32_t codePoint)
{
    return QString::fromUcs4(&codePoint, 1);
}

} // namespace pv
