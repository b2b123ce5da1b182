#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QSizeF>
#include <QtGlobal>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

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
    // Resend of a failed Peppol sending: 200 resends; 409 (with "in_progress"
    // when `peppolRetryCode` says so), 503 or 422 (with `peppolRetryError`) refuse.
    int peppolRetryStatus = 200;
    std::optional<std::string> peppolRetryCode;
    Json peppolRetryError = Json::object();
    // Answer of the e-mail send; none sends and says so.
    std::optional<Json> emailAnswer;
    // Status of the generated PDFs under "/media/documents/{name}": 200, 404 or 503.
    int mediaStatus = 200;
    // The reminder data of every document (its number and customer filled in);
    // the bodies of the reminders posted, and the answer they get.
    Json reminderData = Json::object();
    std::vector<Json> reminders;
    Json reminderAnswer = Json{{"success", true}};
    // Links between purchase credit notes (negative total) and purchase invoices, both ways.
    std::map<qint64, std::set<qint64>> purchaseLinks;
    std::set<qint64> submitted;
    std::set<qint64> peppolSent;
};

// Generated document PDFs (public, like stored media), e-mail sending by public token, accountant transmission (with
// its older route), Peppol sending and "mark-paid" with the settled balance. Installs over the generic document
// actions; uses the "documents" collection.
// A valid PDF of `pages` A4 pages, each carrying `title` and its page number.
QByteArray standinGeneratedPdf(int pages, const QByteArray &title, QSizeF pagePoints = QSizeF(595, 842));

std::shared_ptr<StandinDocumentActions> standinInstallDocumentActionRoutes(StandinServer &server);

} // namespace pv
