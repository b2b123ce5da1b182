#pragma once

#include "ui/navigation/page_registry.h"

#include <QWidget>

namespace pv {

// The process-wide registry of page modules: each is loaded at most once,
// concurrent callers share one load, a failed load may be tried again, and
// every known module can be preloaded in the background.
class PvDeferred
{
public:
    PvDeferred() = delete;

    // The first loader registered under a name wins and is answered.
    static ModuleLoader registerModule(const QString &name, ModuleLoader loader);
    static bool isLoaded(const QString &name);
    // Completes once the module is loaded; fails with the loader's failure.
    // Without a loader given or registered it completes at once, unloaded.
    static QCoro::Task<void> load(QString name, ModuleLoader loader = {});
    // Loads the modules registered so far, one after the other; never fails.
    static QCoro::Task<void> preloadAll();
    // Forgets every module (tests only).
    static void resetForTests();
};

// The page of a module: built at once when the module is loaded, else a
// placeholder that loads it, shows a ring meanwhile and "Réessayer" after a
// failure, and then shows the page.
QWidget *pvDeferred(const QString &module, ModuleLoader loader, std::function<QWidget *()> builder);

} // namespace pv
