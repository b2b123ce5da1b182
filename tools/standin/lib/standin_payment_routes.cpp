#include "standin_payment_routes.h"

#include "standin_server.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <set>

namespace pv {
namespace {

std::optional<qint64> idOf(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

qint64 intOf(const Json &value, qint64 fallback = 0)
{
    if (value.is_number())
        return qint64(value.get<double>());
    if (value.is_string())
        return idOf(QString::fromStdString(value.get<std::string>())).value_or(fallback);
    return fallback;
}

double numberOf(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>()).toDouble();
    return 0;
}

StandinResponse ok(const Json &extra = Json::object())
{
    Json answer = Json::object();
    answer["success"] = true;
    for (const auto &entry : extra.items())
        answer[entry.key()] = entry.value();
    return StandinResponse::json(200, answer);
}

StandinResponse notFound() { return StandinResponse::message(404, QStringLiteral("Ressource introuvable.")); }

std::vector<qint64> idsOf(const Json &value)
{
    std::vector<qint64> ids;
    if (value.is_array())
        for (const Json &v : value)
            ids.push_back(intOf(v, -1));
    return ids;
}

double round2(double v) { return std::round(v * 100.0) / 100.0; }

// The balance of a document after a payment of `amount` was added (or,
// negative, taken back).
void settle(Json &document, double amount)
{
    const double total = numberOf(document.value("total", Json(0)));
    const double paid = round2(numberOf(document.value("amount_paid", Json(0))) + amount);
    const double remaining = round2(std::max(0.0, numberOf(document.value("remaining", Json(0))) - amount));
    document["amount_paid"] = paid;
    document["remaining"] = remaining;
    document["status"] = total > 0 && remaining <= 0.009 ? "paid" : "sent";
}

// Why a document cannot be marked paid, or an empty text.
std::string ignoreReason(const Json *document)
{
    if (!document)
        return "not_found";
    const std::string status = document->value("status", std::string());
    if (status == "draft")
        return "draft";
    if (status == "cancelled")
        return "cancelled";
    if (numberOf(document->value("remaining", Json(0))) <= 0.009)
        return "already_paid";
    return {};
}

Json payment(qint64 id, double amount, const Json &extra = Json::object())
{
    Json p{{"id", id}, {"amount", amount}, {"amount_paid", amount},
           {"date", QDate::currentDate().toString(Qt::ISODate).toStdString()}};
    for (const auto &entry : extra.items())
        p[entry.key()] = entry.value();
    return p;
}

} // namespace

std::shared_ptr<StandinPayments> standinInstallPaymentRoutes(StandinServer &server)
{
    auto state = std::make_shared<StandinPayments>();
    StandinServer *s = &server;
    auto documents = [s]() -> StandinCollection & { return s->collection(QStringLiteral("documents")); };
    auto lines = [s]() -> StandinCollection & { return s->collection(QStringLiteral("bank-transactions")); };

    server.addRoute("GET", QStringLiteral("/document-actions/{id}/credit-offsets"), [state](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        const auto found = id ? state->creditOffsets.find(*id) : state->creditOffsets.end();
        return ok(Json{{"data", found == state->creditOffsets.end() ? Json::array() : found->second}});
    });

    // Bulk mark-paid: preview and application sort the ids the same way.
    auto sortIds = [documents](const std::vector<qint64> &ids, Json &payable, Json &ignored, double &total,
                               qint64 &peppol) {
        for (qint64 id : ids) {
            const Json *document = documents().find(id);
            const std::string reason = ignoreReason(document);
            if (!reason.empty()) {
                ignored.push_back(Json{{"id", id}, {"reason", reason}});
                continue;
            }
            payable.push_back(Json{{"id", id}, {"number", document->value("document_number", std::string())}});
            total += numberOf(document->value("remaining", Json(0)));
            if (document->value("peppol_sent", false))
                ++peppol;
        }
    };
    server.addRoute("POST", QStringLiteral("/document-actions/bulk-paid/preview"), [sortIds](const StandinRequest &request) {
        Json payable = Json::array(), ignored = Json::array();
        double total = 0;
        qint64 peppol = 0;
        sortIds(idsOf(request.jsonObject().value("ids", Json::array())), payable, ignored, total, peppol);
        return ok(Json{{"data", Json{{"payable_count", payable.size()}, {"ignored_count", ignored.size()},
                                    {"total", round2(total)}, {"peppol_count", peppol}, {"payable", payable},
                                    {"ignored", ignored}}}});
    });
    server.addRoute("POST", QStringLiteral("/document-actions/bulk-paid/apply"),
                    [state, sortIds, documents](const StandinRequest &request) {
                        Json payable = Json::array(), ignored = Json::array();
                        double total = 0;
                        qint64 peppol = 0;
                        sortIds(idsOf(request.jsonObject().value("ids", Json::array())), payable, ignored, total, peppol);
                        const std::string batch = "batch-" + std::to_string(++state->serial);
                        auto &added = state->batches[batch];
                        for (const Json &entry : payable) {
                            const qint64 id = entry["id"].get<qint64>();
                            Json *document = documents().find(id);
                            const qint64 paymentId = ++state->serial;
                            const double settled = numberOf(document->value("remaining", Json(0)));
                            Json &payments = (*document)["transactions"];
                            if (!payments.is_array())
                                payments = Json::array();
                            payments.push_back(payment(paymentId, settled, Json{{"bulk_batch", batch}}));
                            (*document)["remaining"] = 0.0;
                            (*document)["amount_paid"] = round2(numberOf(document->value("amount_paid", Json(0))) + settled);
                            (*document)["status"] = "paid";
                            added.emplace_back(id, paymentId);
                        }
                        return ok(Json{{"data", Json{{"payable_count", payable.size()}, {"ignored_count", ignored.size()},
                                                    {"total", round2(total)}, {"peppol_count", peppol},
                                                    {"payable", payable}, {"ignored", ignored}, {"batch", batch},
                                                    {"undoable", payable.size() - size_t(peppol)}}}});
                    });
    server.addRoute("POST", QStringLiteral("/document-actions/bulk-paid/{batch}/undo"),
                    [state, documents](const StandinRequest &request) {
                        const auto found = state->batches.find(request.param(QStringLiteral("batch")).toStdString());
                        if (found == state->batches.end())
                            return notFound();
                        Json undone = Json::array(), kept = Json::array();
                        for (const auto &[documentId, paymentId] : found->second) {
                            Json *document = documents().find(documentId);
                            if (!document)
                                continue;
                            // A payment sent through Peppol stays.
                            if (document->value("peppol_sent", false)) {
                                kept.push_back(paymentId);
                                continue;
                            }
                            Json &payments = (*document)["transactions"];
                            for (auto it = payments.begin(); it != payments.end(); ++it)
                                if (it->value("id", qint64(0)) == paymentId) {
                                    const double settled = numberOf(it->value("amount", Json(0)));
                                    (*document)["remaining"] = round2(numberOf(document->value("remaining", Json(0))) + settled);
                                    (*document)["amount_paid"] =
                                        round2(numberOf(document->value("amount_paid", Json(0))) - settled);
                                    (*document)["status"] = "sent";
                                    payments.erase(it);
                                    break;
                                }
                            undone.push_back(paymentId);
                        }
                        state->batches.erase(found);
                        return ok(Json{{"data", Json{{"undone", undone}, {"kept", kept}}}});
                    });

    // Detected payments of a set of documents.
    server.addRoute("POST", QStringLiteral("/bank-sync/recon-scan"), [state](const StandinRequest &request) {
        const std::vector<qint64> ids = idsOf(request.jsonObject().value("document_ids", Json::array()));
        state->scans.push_back(ids);
        Json matches = Json::object(), cards = Json::object(), details = Json::object();
        for (qint64 id : ids) {
            const std::string key = std::to_string(id);
            if (const auto m = state->matches.find(id); m != state->matches.end())
                matches[key] = m->second;
            if (const auto c = state->cardMatches.find(id); c != state->cardMatches.end())
                cards[key] = c->second;
            if (const auto d = state->details.find(id); d != state->details.end())
                details[key] = d->second;
        }
        return ok(Json{{"matches", matches}, {"card_matches", cards}, {"details", details}});
    });

    // Bank lines the engine proposes for a document: open lines of its amount.
    server.addRoute("GET", QStringLiteral("/bank-sync/document-suggestions"), [documents, lines](const StandinRequest &request) {
        const auto id = idOf(request.queryValue(QStringLiteral("document_id")));
        const Json *document = id ? documents().find(*id) : nullptr;
        if (!document)
            return notFound();
        const double due = numberOf(document->value("remaining", Json(0)));
        const std::string number = document->value("document_number", std::string());
        Json found = Json::array();
        for (const Json &line : lines().records()) {
            if (numberOf(line.value("remaining", Json(0))) <= 0.009)
                continue;
            Json reasons = Json::array();
            if (std::abs(std::abs(numberOf(line.value("amount", Json(0)))) - due) < 0.005)
                reasons.push_back("Montant exact");
            if (!number.empty() && line.dump().find(number) != std::string::npos)
                reasons.push_back("Numéro dans la communication");
            if (reasons.empty())
                continue;
            Json proposed = line;
            proposed["match_reasons"] = reasons;
            found.push_back(proposed);
        }
        return ok(Json{{"transactions", found}});
    });

    // Linking a bank line records a payment of the document.
    auto link = [state, documents, lines](qint64 documentId, qint64 lineId, std::optional<double> amount,
                                          const char *kind) -> StandinResponse {
        Json *document = documents().find(documentId);
        Json *line = lineId > 0 ? lines().find(lineId) : nullptr;
        if (!document || (kind == std::string("bank") && !line))
            return notFound();
        const double lineRest = line ? numberOf(line->value("remaining", Json(0))) : 0;
        const double value = amount.value_or(line ? lineRest : numberOf(document->value("remaining", Json(0))));
        if (std::abs(value) <= 0.009)
            return StandinResponse::json(422, Json{{"success", false}, {"message", "Montant invalide."}});
        Json &payments = (*document)["transactions"];
        if (!payments.is_array())
            payments = Json::array();
        const qint64 paymentId = ++state->serial;
        Json extra{{"payment_type_id", 1}, {"payment_type", Json{{"id", 1}, {"name", "Virement"}, {"slug", "transfer"}}}};
        if (line) {
            extra["bank_transaction_id"] = lineId;
            extra["bank_name"] = line->value("bank_name", std::string());
            if (line->contains("date"))
                extra["date"] = (*line)["date"];
            (*line)["remaining"] = round2(std::max(0.0, lineRest - std::abs(value)));
        }
        payments.push_back(payment(paymentId, value, extra));
        settle(*document, value);
        return ok(Json{{"message", "Paiement lié."}, {"remaining", (*document)["remaining"]}, {"link_id", paymentId}});
    };
    server.addRoute("POST", QStringLiteral("/bank-sync/review/link"), [link](const StandinRequest &request) {
        const Json body = request.jsonObject();
        return link(intOf(body.value("document_id", Json())), intOf(body.value("tx_id", Json())),
                    numberOf(body.value("amount", Json(0))), "bank");
    });
    server.addRoute("POST", QStringLiteral("/documents/{id}/bank-link"), [link](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        const Json body = request.jsonObject();
        std::optional<double> amount;
        if (body.contains("amount") && body["amount"].is_number())
            amount = body["amount"].get<double>();
        if (body.contains("card_line_id"))
            return link(id.value_or(0), 0, amount, "card");
        return link(id.value_or(0), intOf(body.value("tx_id", Json())), amount, "bank");
    });
    server.addRoute("DELETE", QStringLiteral("/bank-links/{id}"), [documents, lines](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        for (const Json &stored : std::vector<Json>(documents().records())) {
            Json *document = documents().find(stored.value("id", qint64(0)));
            if (!document || !document->contains("transactions"))
                continue;
            Json &payments = (*document)["transactions"];
            for (auto it = payments.begin(); it != payments.end(); ++it) {
                if (it->value("id", qint64(0)) != id.value_or(-1))
                    continue;
                if (Json *line = lines().find(it->value("bank_transaction_id", qint64(0))))
                    (*line)["remaining"] = round2(numberOf(line->value("remaining", Json(0))) +
                                                  std::abs(numberOf(it->value("amount", Json(0)))));
                settle(*document, -numberOf(it->value("amount", Json(0))));
                payments.erase(it);
                return ok(Json{{"message", "Liaison supprimée."}});
            }
        }
        return notFound();
    });

    // The bank card of a document: its links, candidate lines and what is left.
    server.addRoute("GET", QStringLiteral("/documents/{id}/bank-suggestions"), [state, documents, lines](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        const Json *document = id ? documents().find(*id) : nullptr;
        if (!document)
            return notFound();
        Json links = Json::array();
        std::set<qint64> linked;
        for (const Json &p : document->value("transactions", Json::array())) {
            if (!p.contains("bank_transaction_id"))
                continue;
            const qint64 tx = p.value("bank_transaction_id", qint64(0));
            linked.insert(tx);
            const Json *line = lines().find(tx);
            links.push_back(Json{{"id", p.value("id", qint64(0))}, {"tx_id", tx},
                                 {"counterpart", line ? line->value("counterpart", std::string()) : std::string()},
                                 {"date", p.value("date", std::string())},
                                 {"communication", line ? line->value("communication", std::string()) : std::string()},
                                 {"amount", QString::number(numberOf(p.value("amount", Json(0))), 'f', 2).replace(u'.', u',').toStdString() + " €"}});
        }
        const double due = numberOf(document->value("remaining", Json(0)));
        Json suggestions = Json::array();
        for (const Json &line : lines().records()) {
            const qint64 tx = line.value("id", qint64(0));
            const double rest = numberOf(line.value("remaining", Json(0)));
            if (rest <= 0.009 || due <= 0.009)
                continue;
            const bool exact = std::abs(rest - due) < 0.005;
            if (!exact && linked.count(tx) == 0)
                continue;
            suggestions.push_back(Json{{"tx_id", tx}, {"score", exact ? 92 : 55},
                                       {"counterpart", line.value("counterpart", std::string())},
                                       {"date", line.value("date", std::string())}, {"bank", line.value("bank_name", std::string())},
                                       {"communication", line.value("communication", std::string())},
                                       {"reasons", Json::array({exact ? "Montant exact" : "Montant proche"})},
                                       {"amount", QString::number(rest, 'f', 2).replace(u'.', u',').toStdString() + " €"},
                                       {"suggested_raw", std::min(rest, due)}});
        }
        const bool detected = state->matches.count(*id) && state->matches.at(*id) > 0;
        return ok(Json{{"links", links}, {"suggestions", suggestions}, {"card_suggestions", Json::array()},
                       {"remaining_raw", due}, {"payment_detected", detected || !suggestions.empty()}});
    });
    return state;
}

} // namespace pv
