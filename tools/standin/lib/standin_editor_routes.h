#pragma once

#include "core/json.h"

#include <memory>

namespace pv {

class StandinServer;
struct StandinDocumentForm;

// The editor's server side beyond its references: the rendered preview of an
// unsaved form, and the list row a saved form becomes.
void installEditorRoutes(StandinServer &server, const std::shared_ptr<StandinDocumentForm> &state);

// The same for the demonstration server, over its generic "documents" and
// "customers" collections: the preview, and saves that the lists then show.
void installEditorDemoRoutes(StandinServer &server);

// The document a create or update body stands for, with what the server
// derives: number, party name and totals.
Json standinDerivedDocument(StandinDocumentForm &state, qint64 id, const Json &body);

} // namespace pv
