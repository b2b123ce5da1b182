#pragma once

#include <QString>
#include <optional>

namespace pv {

// Ranked by index: an error badge beats a warning, a warning beats a count.
enum class MenuBadgeTone { count, warning, error };

QString menuBadgeToneName(MenuBadgeTone tone); // "MenuBadgeTone.count", ...

// The small badge drawn beside a menu entry. `label` is the French source text
// of its description; whoever shows it translates it.
struct MenuBadge
{
    int count = 0; // 0 for warning and error badges
    MenuBadgeTone tone = MenuBadgeTone::count;
    std::optional<QString> label;

    static MenuBadge counted(int count, std::optional<QString> label)
    {
        MenuBadge badge;
        badge.count = count;
        badge.label = std::move(label);
        return badge;
    }
    static MenuBadge flagged(MenuBadgeTone tone, QString label)
    {
        MenuBadge badge;
        badge.tone = tone;
        badge.label = std::move(label);
        return badge;
    }

    // The badge of a parent entry from the badges so far and the next one.
    static std::optional<MenuBadge> merge(const std::optional<MenuBadge> &first,
                                          const std::optional<MenuBadge> &second);

    bool operator==(const MenuBadge &) const = default;
};

} // namespace pv
