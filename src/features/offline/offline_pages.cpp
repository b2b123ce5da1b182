#include "features/offline/offline_lock_page.h"
#include "ui/navigation/page_registry.h"

namespace pv::offline {

void registerOfflinePages(PageRegistry &registry)
{
    registry.addPage(QStringLiteral("/locked"), [](const PageRequest &) { return new OfflineLockPage; });
}

} // namespace pv::offline
