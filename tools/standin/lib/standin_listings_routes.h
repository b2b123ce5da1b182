#pragma once

namespace pv {

class StandinServer;

// The yearly client listings: GET "/listings" (years, national_available,
// items with one year announced but not generated), POST "/listings/generate",
// GET "/listings/{id}" (lines, excluded, alerts), "/listings/{id}/history",
// POST "/listings/{id}/mark-filed" and "/unmark-filed", the Intervat XML of a
// listing ("/listings/{id}/export/xml") and of a year's intra-community
// statement ("/listings/intracom/{year}/export"), and "/listings/{id}/pdf".
void installListingsRoutes(StandinServer &server);

} // namespace pv
