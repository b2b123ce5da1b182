#pragma once

namespace pv {

class StandinServer;

// The supplier page's detail: figures and documents of a supplier, read
// from the purchases of the "documents" collection.
void standinInstallSupplierRoutes(StandinServer &server);

} // namespace pv
