#pragma once

#include "core/json.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace pv {

class StandinServer;

// What the document editor reads and writes, kept by the stand-in: reference
// lists, parties, per-party delivery and due terms, edit data and review
// answers, and the next number of each type. Tests change it freely; faults
// and delays per route come from the server's own fault scripting.
struct StandinDocumentForm
{
    Json taxes, vatReasons, exemptionArticles, lineAttributes, templates, documentSettings, bankAccounts,
        languages, countries, paymentTypes, purchaseCategories, products, customers, suppliers, documentTypes,
        vehicles, invoices, accountingCodes;
    qint64 selectedTemplateId = 0;
    bool templateSelectRefused = false;
    bool stockEnabled = true;
    std::map<qint64, qint64> nextNumber;     // type id -> next sequence
    std::map<qint64, Json> editAnswers;      // document id -> "/edit" answer
    std::map<qint64, Json> reviewAnswers;    // document id -> "/review" answer
    std::map<qint64, Json> deliveryByCustomer, deliveryBySupplier; // party -> "data" block
    Json shopDelivery;                       // the answer without party
    Json designOptions;                      // "design_options" block
    std::map<qint64, Json> dueTermByCustomer; // customer -> {"days","eom"}
    Json defaultDueTerm;
    std::map<qint64, double> fxRates;        // document id -> rate of its currency
    std::map<std::string, double> fxDayRates; // currency -> units for 1 EUR on the document's date
    std::string fxRateDate = "2026-01-14";
    std::map<qint64, Json> saved;            // document id -> last body received
    std::vector<Json> previewBodies;         // every preview request's body, in order

    QString numberFor(qint64 typeId) const;
};

// Seeds a Belgian company's editor data and adds the editor's routes.
std::shared_ptr<StandinDocumentForm> installDocumentFormRoutes(StandinServer &server);

} // namespace pv
