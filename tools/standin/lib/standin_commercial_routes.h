#pragma once

namespace pv {

class StandinServer;

// The handlers that the commercial flows need beyond the generic collections:
// tags (map, attach, filter), customer groups addressed by token, the trash,
// payments and delivery notes of documents, the print merge, customer notes
// and addresses, the terms acceptance, to-do tasks, shop roles and the small
// toggles of settings. Stateful: a write is visible to the reads that follow.
// Adds the collections it needs when they are missing; safe to call once per
// server, after the demonstration seed or on an empty server.
void standinInstallCommercialRoutes(StandinServer &server);

} // namespace pv
