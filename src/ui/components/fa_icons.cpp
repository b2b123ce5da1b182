#include "ui/components/fa_icons.h"

#include "ui/navigation/sidebar_icon_catalog.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <iterator>

namespace pv {

namespace {

struct FaRow
{
    const char *name;
    char32_t codePoint;
    int styles; // 1 solid, 2 regular, 4 brands
};

// Sorted by name: generated from the font's metadata at build time.
constexpr FaRow kFaRows[] = {
#include "fa_icon_table.inc"
    {"~", 0, 0}, // keeps the table non-empty without the metadata
};

const FaRow *findFaRow(const QByteArray &name)
{
    const auto end = std::end(kFaRows) - 1;
    const auto it = std::lower_bound(std::begin(kFaRows), end, name, [](const FaRow &row, const QByteArray &key) {
        return std::strcmp(row.name, key.constData()) < 0;
    });
    return it != end && name == it->name ? it : nullptr;
}

int faStyleBit(const QString &style)
{
    if (style == QLatin1String("regular"))
        return 2;
    if (style == QLatin1String("brands"))
        return 4;
    return 1;
}

PvIconData::Font faFontOf(int bit)
{
    return bit == 2 ? PvIconData::Font::faRegular : bit == 4 ? PvIconData::Font::faBrands : PvIconData::Font::faSolid;
}

} // namespace

std::optional<PvIconData> FaIcons::byName(const QString &name, const QString &style)
{
    const FaRow *row = findFaRow(name.toUtf8());
    if (!row)
        return std::nullopt;
    int bit = faStyleBit(style);
    if (!(row->styles & bit))
        bit = (row->styles & 1) ? 1 : (row->styles & 2) ? 2 : 4;
    return PvIconData{row->codePoint, faFontOf(bit)};
}

PvIconData FaIcons::resolve(const std::optional<QString> &classes)
{
    if (!classes)
        return kDefault;
    QString style = QStringLiteral("solid");
    QString name;
    for (const QString &word : classes->split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word == QLatin1String("fa-solid") || word == QLatin1String("fas"))
            style = QStringLiteral("solid");
        else if (word == QLatin1String("fa-regular") || word == QLatin1String("far"))
            style = QStringLiteral("regular");
        else if (word == QLatin1String("fa-brands") || word == QLatin1String("fab"))
            style = QStringLiteral("brands");
        else if (word.startsWith(QLatin1String("fa-")) && name.isEmpty())
            name = word.mid(3);
        else if (!word.startsWith(QLatin1String("fa")) && name.isEmpty())
            name = word;
    }
    if (name.isEmpty())
        return kDefault;
    if (const auto glyph = byName(name, style))
        return *glyph;
    if (const auto it = SidebarIconCatalog::byName().find(name); it != SidebarIconCatalog::byName().end())
        return it->second;
    return kDefault;
}

} // namespace pv
