#include "features/common/demo/demo_handle_registry.h"

#include "core/process/process_state.h"

#include <QHash>
#include <QPointer>

namespace pv::demo {

namespace {

QHash<QString, QPointer<QObject>> &screenHandles()
{
    static QHash<QString, QPointer<QObject>> handles;
    return handles;
}

const ProcessReset screenHandlesReset("DemoHandleRegistry", [] { screenHandles().clear(); });

} // namespace

void DemoHandleRegistry::registerHandle(const QString &name, QObject *handle)
{
    screenHandles().insert(name, QPointer<QObject>(handle));
}

void DemoHandleRegistry::unregisterHandle(const QString &name, QObject *handle)
{
    const auto it = screenHandles().constFind(name);
    if (it != screenHandles().constEnd() && (it->isNull() || it->data() == handle))
        screenHandles().remove(name);
}

QObject *DemoHandleRegistry::find(const QString &name)
{
    return screenHandles().value(name).data();
}

} // namespace pv::demo
