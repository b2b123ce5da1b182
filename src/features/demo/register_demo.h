#pragma once

#include <QString>
#include <functional>

class QObject;
class QSettings;
class QWidget;

namespace pv {
class PageRegistry;
}

namespace pv::demo {

// "/demo": the demo entry page and the tour launcher.
void registerDemoPages(PageRegistry &registry);

// What the start-up gives demo mode: the window that the tour overlay
// covers, the router's moves and location, and the preferences.
struct DemoInstall
{
    QWidget *window = nullptr;
    std::function<void(const QString &)> go;
    std::function<QString()> location;
    QSettings *prefs = nullptr;
};
// Creates the one demo controller and its overlay; call once the window exists.
void installDemo(const DemoInstall &install);
// The demo banner for the top of the shell's pages while demo mode is on
// (`compact` on phones), wrapped as the tours' target "shell.demoBanner";
// none when demo mode is off.
QWidget *makeDemoBanner(bool compact, QWidget *parent = nullptr);
// Calls `onChange` (in `context`) whenever demo mode turns on or off.
void followDemoMode(QObject *context, std::function<void()> onChange);
// The demonstration account's e-mail from the run-time configuration (empty: none).
QString runtimeDemoEmail(const QSettings *prefs);

} // namespace pv::demo
