#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace pv {

// The bundled fonts: Inter, Poppins, Font Awesome 6 Free (solid, regular,
// brands) and Material Icons. Loaded once at start-up; when a file is absent
// the styles fall back to the system families and nothing fails.
class PvFonts
{
public:
    struct LoadResult
    {
        QString folder;        // where the fonts were found (empty: none)
        QStringList families;  // families registered
        int files = 0;
    };

    // Looks in $PV_FONT_DIR, then <application dir>/fonts, then the build's
    // fonts folder; loads every .ttf/.otf of the first folder that has any.
    static LoadResult loadBundled();

    static bool has(const QString &family);

    enum class IconStyle { solid, regular, brands };
    static const QString &fontAwesomeFamily();
    static const QString &fontAwesomeBrandsFamily();
    static const QString &materialIconsFamily();
    // The icon font of that style at `pixelSize`.
    static QFont fontAwesome(IconStyle style, int pixelSize);
    static QFont materialIcons(int pixelSize);
    // One glyph of a code point (for instance 0xF19C, building-columns).
    static QString glyph(char32_t codePoint);
};

} // namespace pv
