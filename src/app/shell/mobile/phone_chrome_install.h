#pragma once

#include <QtGlobal>
#include <functional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {

class AppShell;
class PageHost;
class Router;
class ShellController;

// Gives the frame its phone header and tab bar, wired to the router, the
// search, the notifications panel, the plus menu and the assistant.
void installPhoneChrome(AppShell &frame, ShellController &shell, Router &router, PageHost &pages,
                        std::function<void()> openSearch);

// The plus menu over the window (above the pages, the tab bar's strip left
// to close it); completes when it closes.
QCoro::Task<void> showMobilePlusMenu(QWidget *context, ShellController &shell,
                                     std::function<void(const QString &location)> go);

} // namespace pv
