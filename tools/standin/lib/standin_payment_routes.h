#pragma once

#include "core/json.h"

#include <QtGlobal>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pv {

class StandinServer;

// What the payment routes keep and what tests script on them.
struct StandinPayments
{
    // Credit offsets of a document ("/document-actions/{id}/credit-offsets").
    std::map<qint64, Json> creditOffsets;
    // The recon-scan answer per document: "matches", "card_matches" and "details" entries.
    std::map<qint64, qint64> matches;
    std::map<qint64, qint64> cardMatches;
    std::map<qint64, Json> details;
    // Every recon-scan's document ids, in order.
    std::vector<std::vector<qint64>> scans;
    // Applied bulk marks: batch to the payments added per document.
    std::map<std::string, std::vector<std::pair<qint64, qint64>>> batches;
    qint64 serial = 5000;
};

// Payments of documents: credit offsets, bulk mark-paid (preview, apply,
// undo), detected payments (recon-scan), bank suggestions of a document and
// its bank links. Uses the "documents" and "bank-transactions" collections.
std::shared_ptr<StandinPayments> standinInstallPaymentRoutes(StandinServer &server);

} // namespace pv
