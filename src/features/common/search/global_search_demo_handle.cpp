#include "features/common/search/global_search_demo_handle.h"

#include "features/common/demo/demo_handle_registry.h"

namespace pv {

void GlobalSearchDemoHandle::publish()
{
    demo::DemoHandleRegistry::registerHandle(QString::fromLatin1(kName), this);
}

void GlobalSearchDemoHandle::withdraw()
{
    demo::DemoHandleRegistry::unregisterHandle(QString::fromLatin1(kName), this);
}

GlobalSearchDemoHandle::~GlobalSearchDemoHandle()
{
    demo::DemoHandleRegistry::unregisterHandle(QString::fromLatin1(kName), this);
}

} // namespace pv
