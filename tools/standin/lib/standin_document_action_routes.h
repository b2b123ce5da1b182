#pragma once

#include "core/json.h"

#include <QtGlobal>

#include <memory>
#include <optional>
#include <set>

namespace pv {

class StandinServer;

// Switches of the document action routes that tests and demonstrations turn.
struct StandinDocumentActions
{
    // 0: the server knows "submit-accountant"; 404 or 405: an older server
    // that only knows "toggle-submitted".
    int accountantRouteStatus = 0;
    // 200 sends; 409 "in_progress", 409, 503 or 422 refuse.
    int peppolSendStatus = 200;
    // Answer of the e-mail send; none sends and says so.
    std::optional<Json> emailAnswer;
    std::set<qint64> submitted;
    std::set<qint64> peppolSent;
};

// E-mail sending by public token, accountant transmission (with its older route), Peppol sending and
// "mark-paid" with the settled balance. Installs over the generic document
// actions; uses the "documents" collection.
std::shared_ptr<StandinDocumentActions> standinInstallDocumentActionRoutes(StandinServer &server);

} // namespace pv
