#include "app/navigation/sidebar_customization.h"

#include <algorithm>

namespace pv {

std::optional<SidebarCustomSection> SidebarCustomization::section(const QString &key) const
{
    for (const SidebarCustomSection &s : sections) {
        if (s.key() == key)
            return s;
    }
    return std::nullopt;
}

QList<SidebarCustomSection> SidebarCustomization::sortedSections() const
{
    QList<SidebarCustomSection> out = sections;
    std::stable_sort(out.begin(), out.end(),
                     [](const SidebarCustomSection &a, const SidebarCustomSection &b) { return a.order < b.order; });
    return out;
}

SidebarCustomization SidebarCustomization::withSections(QList<SidebarCustomSection> list) const
{
    SidebarCustomization copy = *this;
    copy.sections = std::move(list);
    return copy;
}

SidebarCustomization SidebarCustomization::withItem(const QString &slug, const SidebarItemCustomization &settings) const
{
    SidebarCustomization copy = *this;
    if (settings.isDefault())
        copy.items.remove(slug);
    else
        copy.items.insert(slug, settings);
    return copy;
}

} // namespace pv
