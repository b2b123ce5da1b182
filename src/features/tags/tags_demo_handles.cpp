#include "features/tags/tags_demo_handles.h"

#include "features/common/demo/demo_handle_registry.h"

namespace pv::tags {

TagsPageDemoHandle::~TagsPageDemoHandle()
{
    demo::DemoHandleRegistry::unregisterHandle(QString::fromLatin1(kName), this);
}

void TagsPageDemoHandle::publish() { demo::DemoHandleRegistry::registerHandle(QString::fromLatin1(kName), this); }

TagFormDemoHandle::~TagFormDemoHandle() { withdraw(); }

void TagFormDemoHandle::publish() { demo::DemoHandleRegistry::registerHandle(QString::fromLatin1(kName), this); }

void TagFormDemoHandle::withdraw()
{
    demo::DemoHandleRegistry::unregisterHandle(QString::fromLatin1(kName), this);
}

} // namespace pv::tags
