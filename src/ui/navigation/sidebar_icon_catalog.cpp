#include "ui/navigation/sidebar_icon_catalog.h"

namespace pv {

namespace {

struct CatalogRow
{
    const char *name;
    PvIconData glyph;
};

constexpr CatalogRow kCatalogRows[] = {
#include "sidebar_icon_catalog.inc"
    {nullptr, {}},
};

} // namespace

const QList<std::pair<QString, PvIconData>> &SidebarIconCatalog::entries()
{
    // Constant data: no reset needed between tests.
    static const QList<std::pair<QString, PvIconData>> list = [] {
        QList<std::pair<QString, PvIconData>> out;
        for (const CatalogRow &row : kCatalogRows) {
            if (row.name)
                out.append({QString::fromLatin1(row.name), row.glyph});
        }
        return out;
    }();
    return list;
}

const std::map<QString, PvIconData> &SidebarIconCatalog::byName()
{
    static const std::map<QString, PvIconData> map = [] {
        std::map<QString, PvIconData> out;
        for (const auto &[name, glyph] : entries())
            out[name] = glyph;
        return out;
    }();
    return map;
}

} // namespace pv
