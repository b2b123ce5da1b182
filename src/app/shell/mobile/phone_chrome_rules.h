#pragma once

#include <QString>

namespace pv {

struct SidebarModel;

// The page a phone page goes back to when nothing lies behind it, computed
// from the location alone (query and fragment play no part).
QString pvMobileParentOf(const QString &location);

// The title of a secondary phone page: the page table's title, else the
// navigation's first entry for the path, else the product name. Translated.
QString mobileSecondaryTitle(const SidebarModel *model, const QString &location);

// What frames a page in the phone layout: which floating header, and whether
// the tab bar shows.
struct PhoneChrome
{
    enum class Header { none, topBar, secondary, plusPushed, settings };
    Header header = Header::none;
    bool tabBar = false;
    bool operator==(const PhoneChrome &) const = default;
};
// `fromPlus`: the page was opened from the plus menu.
PhoneChrome phoneChromeFor(const QString &location, bool fromPlus);
// The default title of the settings header for a settings-like location.
QString settingsHeaderTitle(const QString &location);

} // namespace pv
