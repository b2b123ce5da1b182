#pragma once

#include <functional>
#include <memory>

namespace pv {
class LocalExportEngine;
}

namespace pv::documents {

// Lets the documents' PDF routines render on the device: the provisional
// check, the rendering itself and the "server unreachable" test all go to the
// engine `engines` gives (the running offline controller's by default).
void installLocalPdfHooks(std::function<std::unique_ptr<LocalExportEngine>()> engines = {});

} // namespace pv::documents
