#pragma once

#include <QByteArray>
#include <QString>

namespace pv {

class StandinServer;

// The handlers of the finance, HR and collaboration resources, on top of the
// generic collections: paging shapes, the HR envelope and its refusals,
// multipart uploads, bytes and PDFs, the conflict of an already linked
// calendar. State lives in the server's collections, so a record created
// through a route is listed afterwards. Safe to call once per server.
void installFinanceRoutes(StandinServer &server);

// Makes a module the server may lack answer `status` (404 or 405) on every
// path under `prefix` ("/vudivu-rarudor").
void standinFinanceModuleMissing(StandinServer &server, const QString &prefix, int status);

// A small valid PDF, for the routes that download one.
QByteArray standinFinancePdf(const QString &title);

} // namespace pv
