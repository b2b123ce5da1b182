#include "core/badges/menu_badge.h"

namespace pv {

QString menuBadgeToneName(MenuBadgeTone tone)
{
    switch (tone) {
    case MenuBadgeTone::count:
        return QStringLiteral("MenuBadgeTone.count");
    case MenuBadgeTone::warning:
        return QStringLiteral("MenuBadgeTone.warning");
    case MenuBadgeTone::error:
        return QStringLiteral("MenuBadgeTone.error");
    }
    return {};
}

std::optional<MenuBadge> MenuBadge::merge(const std::optional<MenuBadge> &first,
                                          const std::optional<MenuBadge> &second)
{
    if (!first)
        return second;
    if (!second)
        return first;
    if (first->tone != second->tone)
        return int(second->tone) > int(first->tone) ? second : first;
    if (first->tone != MenuBadgeTone::count)
        return first;
    return MenuBadge::counted(first->count + second->count, std::nullopt);
}

} // namespace pv
