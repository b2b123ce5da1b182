#pragma once

#include <QtGlobal>

namespace pv {

class StandinServer;

// The document lists: "/documents" paged by limit and offset with the list
// filters and search, source counts, the trash (its own collection
// "documents-trash") with per-document refusals, trash counts, ZIP and CSV
// exports, the yearly dashboard figures and the Peppol statistics. Installed
// after the other document routes, whose list and trash answers it replaces.
void standinInstallDocumentListRoutes(StandinServer &server);

// Adds `count` invoices (ids from `firstId`) to "documents", spread over the
// current year, some of them paid, overdue or waiting for duplicate review.
void standinSeedDocumentListInvoices(StandinServer &server, qint64 firstId, int count);

// The demonstration's share: 240 more invoices, two trashed ones, the routes.
void standinSeedDocumentListDemo(StandinServer &server);

} // namespace pv
