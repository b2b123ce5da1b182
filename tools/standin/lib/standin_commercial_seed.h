#pragma once

namespace pv {

class StandinServer;

// Thin demonstration data for the commercial resources that the base seed
// leaves empty: suppliers, customer groups, tags, reference lists, settings,
// vehicles, to-do tasks, cloud and stock figures. Installs the commercial
// routes too, so that what the seed adds can be changed through them.
void standinSeedCommercialDemo(StandinServer &server);

} // namespace pv
