#pragma once

#include "offline/export/local_export_engine.h"

#include <functional>

namespace pv::documents {

// The export engine the list actions build files with on the device: the
// running offline controller's unless a test hands its own store.
LocalExportEngine::EngineProvider &listExportEngines();
// Whether the device is offline (no network status online, or no interface up).
std::function<bool()> &listExportOffline();

} // namespace pv::documents
