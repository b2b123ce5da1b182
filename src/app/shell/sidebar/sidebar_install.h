#pragma once

#include <functional>

class QSettings;

namespace pv {

class ApiClient;
class AppShell;
class AppSidebar;
class PageHost;
class Router;
class ShellController;

// Puts the navigation column into the frame's sidebar slot: it follows the
// page shown, opens locations through the router, and knows when the frame
// moved it into the phone drawer.
AppSidebar *installAppSidebar(AppShell &frame, ShellController &shell, Router &router, PageHost &pages,
                              std::function<void()> openSearch = {},
                              std::function<void(const QString &)> openExternal = {});

// The shell's navigation: the sidebar above, and the universal search
// opened from its entry and from Ctrl+Shift+F anywhere in the window.
AppSidebar *installShellNavigation(AppShell &frame, ShellController &shell, Router &router, PageHost &pages,
                                   ApiClient &api, QSettings *preferences);

} // namespace pv
