#include "features/documents/lists/document_list_export_engines.h"

#include "core/process/process_state.h"
#include "features/common/offline/offline_views.h"
#include "offline/controller/offline_controller.h"

namespace pv::documents {

namespace {

LocalExportEngine::EngineProvider defaultEngines() { return &LocalExportEngine::current; }
std::function<bool()> defaultOffline()
{
    return [] { return isOfflineIn(OfflineController::current()); };
}

const ProcessReset listEnginesReset("documents::listExportEngines", [] {
    listExportEngines() = defaultEngines();
    listExportOffline() = defaultOffline();
});

} // namespace

LocalExportEngine::EngineProvider &listExportEngines()
{
    static LocalExportEngine::EngineProvider provider = defaultEngines();
    return provider;
}

std::function<bool()> &listExportOffline()
{
    static std::function<bool()> offline = defaultOffline();
    return offline;
}

} // namespace pv::documents
