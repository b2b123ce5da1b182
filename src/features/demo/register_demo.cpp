#include "features/demo/register_demo.h"

#include "core/process/process_state.h"
#include "core/session/app_session.h"
#include "data/repositories/repositories.h"
#include "features/common/demo/demo_target_registry.h"
#include "features/demo/demo_banner.h"
#include "features/demo/demo_controller.h"
#include "features/demo/demo_entry_page.h"
#include "features/demo/demo_overlay.h"
#include "ui/navigation/page_registry.h"

#include <QLabel>
#include <QPointer>
#include <memory>

namespace pv::demo {

void registerDemoPages(PageRegistry &registry)
{
    registry.addPage(QStringLiteral("/demo"), [](const PageRequest &request) -> QWidget * {
        DemoController *demo = DemoController::instance();
        if (!demo)
            return new QLabel;
        if (request.go && !demo->go)
            demo->go = request.go;
        std::optional<QString> tour;
        if (request.params.contains(QStringLiteral("tour")))
            tour = request.params.value(QStringLiteral("tour"));
        return new DemoEntryPage(*demo, tour);
    });
}

void installDemo(const DemoInstall &install)
{
    Repositories *repos = Repositories::of(nullptr);
    AppSession *session = AppSession::of(nullptr);
    if (!repos || !session || !install.window)
        return;
    auto *demo = new DemoController(*repos, *session, DemoCredentials::fromRuntime(install.prefs), install.prefs,
                                    install.window);
    demo->go = install.go;
    demo->currentLocation = install.location;
    demo->setRootContext(install.window);
    DemoController::setInstance(demo);
    demo->load();
    new DemoOverlay(*demo, install.window);
}

QWidget *makeDemoBanner(bool compact, QWidget *parent)
{
    DemoController *demo = DemoController::instance();
    if (!demo || !demo->active())
        return nullptr;
    return new PvDemoTarget(QStringLiteral("shell.demoBanner"), new DemoBanner(*demo, compact), parent);
}

void followDemoMode(QObject *context, std::function<void()> onChange)
{
    DemoController *demo = DemoController::instance();
    if (!demo || !context || !onChange)
        return;
    auto active = std::make_shared<bool>(demo->active());
    QPointer<DemoController> guard(demo);
    QObject::connect(demo, &DemoController::changed, context, [guard, active, onChange = std::move(onChange)] {
        if (!guard || guard->active() == *active)
            return;
        *active = guard->active();
        onChange();
    });
}

QString runtimeDemoEmail(const QSettings *prefs)
{
    return DemoCredentials::fromRuntime(prefs).email;
}

} // namespace pv::demo
