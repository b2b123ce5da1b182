#pragma once

#include "core/json.h"

namespace pv {

class StandinServer;

// The supplier form's routes: full records (read, create, update), the flat
// writes used when the full ones cannot be reached, the avatar, verdicts and
// logs, and the enterprise link. Installed with the other supplier routes.
void standinInstallSupplierFormRoutes(StandinServer &server);

// Adds the purchase-automation lists that the form meta carries for suppliers.
void standinAddSupplierFormMeta(Json &meta);

} // namespace pv
