#include "standin_docshow_routes.h"

#include "standin_server.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <cmath>

namespace pv {

namespace {

std::optional<qint64> idOf(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

qint64 intOf(const Json &value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number())
        return qint64(value.get<double>());
    return 0;
}

double amountOf(const Json &payment)
{
    for (const char *key : {"amount_paid", "amount"}) {
        const auto it = payment.find(key);
        if (it != payment.end() && it->is_number())
            return it->get<double>();
    }
    return 0;
}

double round2(double value) { return std::round(value * 100.0) / 100.0; }

std::string nowText() { return QDateTime::currentDateTime().toString(Qt::ISODate).toStdString(); }

StandinResponse ok(const Json &extra)
{
    Json body{{"success", true}};
    for (const auto &[key, value] : extra.items())
        body[key] = value;
    return StandinResponse::json(200, body);
}

StandinResponse refused(const std::string &message)
{
    return StandinResponse::json(422, Json{{"success", false}, {"message", message}});
}

// Addresses stored as "/media/..." become addresses of this stand-in.
void absoluteMedia(Json &value, const QString &base)
{
    if (value.is_object()) {
        for (auto &[key, item] : value.items())
            absoluteMedia(item, base);
    } else if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text.rfind("/media/", 0) == 0)
            value = base.toStdString() + text;
    }
}

// Paid amount, remaining and status follow the payments left on the document.
void recompute(Json &document)
{
    double paid = 0;
    if (document.contains("transactions") && document["transactions"].is_array())
        for (const Json &payment : document["transactions"])
            paid += amountOf(payment);
    const double total = document.value("total", 0.0);
    document["total_paid"] = round2(paid);
    document["amount_paid"] = round2(paid);
    document["remaining"] = round2(std::max(0.0, total - paid));
    const bool late = document.contains("due_date") && document["due_date"].is_string()
                      && QDate::fromString(QString::fromStdString(document["due_date"].get<std::string>()).left(10),
                                           Qt::ISODate) < QDate::currentDate();
    document["status"] = total > 0 && paid + 0.005 >= total ? "paid"
                         : paid > 0.009                     ? "partial_paid"
                         : late                             ? "overdue"
                                                            : "sent";
}

Json *linkOf(Json &document, qint64 transactionId)
{
    if (!document.contains("bank_links") || !document["bank_links"].is_array())
        return nullptr;
    for (Json &link : document["bank_links"])
        if (intOf(link.value("transaction_id", Json())) == transactionId)
            return &link;
    return nullptr;
}

Json historyOf(const Json &document)
{
    Json rows = Json::array();
    rows.push_back(Json{{"id", "created"},
                        {"kind", "created"},
                        {"title", "Document créé"},
                        {"at", document.value("date", Json())},
                        {"user", "Demo"}});
    if (document.contains("history_log") && document["history_log"].is_array())
        for (const Json &entry : document["history_log"])
            rows.push_back(entry);
    if (document.contains("transactions") && document["transactions"].is_array()) {
        for (const Json &payment : document["transactions"]) {
            const qint64 id = intOf(payment.value("id", Json()));
            Json entry{{"id", "payment-" + std::to_string(id)},
                       {"kind", "payment"},
                       {"title", "Paiement enregistré"},
                       {"at", payment.value("date", Json())},
                       {"details", Json::array({Json{{"label", "Montant"}, {"before", nullptr},
                                                     {"after", QString::number(amountOf(payment), 'f', 2).toStdString()}}})}};
            Json copy = document;
            if (const Json *link = linkOf(copy, id))
                entry["revert"] = Json{{"type", "link"}, {"id", intOf(link->value("id", Json()))},
                                       {"label", "Annuler la liaison"}};
            else
                entry["revert"] = Json{{"type", "payment"}, {"id", id}, {"label", "Annuler le paiement"}};
            rows.push_back(entry);
        }
    }
    return rows;
}

struct Found
{
    Json *document = nullptr;
    qsizetype at = -1;
};

Found paymentAt(StandinCollection &documents, qint64 paymentId)
{
    for (const Json &stored : documents.records()) {
        Json *document = documents.find(intOf(stored.value("id", Json())));
        if (!document || !document->contains("transactions") || !(*document)["transactions"].is_array())
            continue;
        const Json &payments = (*document)["transactions"];
        for (qsizetype i = 0; i < qsizetype(payments.size()); ++i)
            if (intOf(payments[size_t(i)].value("id", Json())) == paymentId)
                return {document, i};
    }
    return {};
}

// Takes the payment off its document and writes the revert into the history.
void revertPaymentAt(Found found, const std::string &reason, const std::string &title)
{
    Json &document = *found.document;
    const Json payment = document["transactions"][size_t(found.at)];
    document["transactions"].erase(document["transactions"].begin() + found.at);
    if (document.contains("bank_links") && document["bank_links"].is_array()) {
        Json &links = document["bank_links"];
        const qint64 id = intOf(payment.value("id", Json()));
        for (auto it = links.begin(); it != links.end(); ++it)
            if (intOf(it->value("transaction_id", Json())) == id) {
                links.erase(it);
                break;
            }
    }
    recompute(document);
    Json &log = document["history_log"];
    if (!log.is_array())
        log = Json::array();
    log.push_back(Json{{"id", "revert-" + std::to_string(intOf(payment.value("id", Json())))},
                       {"kind", "revert"},
                       {"title", title},
                       {"at", nowText()},
                       {"reason", reason},
                       {"is_revert", true},
                       {"details", Json::array({Json{{"label", "Montant"},
                                                     {"before", QString::number(amountOf(payment), 'f', 2).toStdString()},
                                                     {"after", nullptr}}})}});
}

std::optional<std::string> reasonOf(const StandinRequest &request)
{
    const Json body = request.jsonObject();
    const auto it = body.find("reason");
    if (it == body.end() || !it->is_string())
        return std::nullopt;
    const QString reason = QString::fromStdString(it->get<std::string>()).trimmed();
    if (reason.size() < 3)
        return std::nullopt;
    return reason.toStdString();
}

} // namespace

QByteArray standinSamplePdf(int pages, const QString &title)
{
    pages = std::clamp(pages, 1, 50);
    QList<QByteArray> objects;
    // 1: catalog, 2: page tree, 3: font, then one page and one content per page.
    QByteArray kids;
    for (int i = 0; i < pages; ++i)
        kids += QByteArray::number(4 + 2 * i) + " 0 R ";
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    objects << "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
    objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    QByteArray plain = title.toLatin1();
    plain.replace('\\', "").replace('(', "").replace(')', "");
    for (int i = 0; i < pages; ++i) {
        const QByteArray text = "BT /F1 24 Tf 72 720 Td (" + plain + " - page " + QByteArray::number(i + 1) + ") Tj ET";
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> "
                   "/Contents " + QByteArray::number(5 + 2 * i) + " 0 R >>";
        objects << "<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "\nendstream";
    }
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets << out.size();
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

std::shared_ptr<StandinDocShow> standinInstallDocShowRoutes(StandinServer &server)
{
    auto state = std::make_shared<StandinDocShow>();
    StandinServer *s = &server;
    StandinCollection *documents = &server.collection(QStringLiteral("documents"));

    server.addAsyncRoute("GET", QStringLiteral("/documents/{id}"),
                         [s, state, documents](const StandinRequest &request, StandinResponder respond) {
                             const auto id = idOf(request.param(QStringLiteral("id")));
                             const Json *record = id ? documents->find(*id) : nullptr;
                             StandinResponse answer;
                             if (!record) {
                                 answer = StandinResponse::message(404, QStringLiteral("Document introuvable."));
                             } else {
                                 Json copy = *record;
                                 absoluteMedia(copy, s->baseUrlText());
                                 answer = StandinResponse::json(200, Json{{"data", copy}});
                             }
                             std::chrono::milliseconds delay{0};
                             if (!state->showDelays.empty()) {
                                 delay = state->showDelays.front();
                                 state->showDelays.pop_front();
                             }
                             if (delay.count() <= 0) {
                                 respond(answer);
                                 return;
                             }
                             QTimer::singleShot(delay, s, [respond, answer] { respond(answer); });
                         });

    server.addRoute("GET", QStringLiteral("/documents/{id}/history"), [documents](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        const Json *record = id ? documents->find(*id) : nullptr;
        if (!record)
            return StandinResponse::message(404, QStringLiteral("Document introuvable."));
        return StandinResponse::json(200, Json{{"data", historyOf(*record)}});
    });

    server.addRoute("POST", QStringLiteral("/transactions/{id}/revert"), [documents](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        const Found found = id ? paymentAt(*documents, *id) : Found{};
        if (!found.document)
            return StandinResponse::message(404, QStringLiteral("Paiement introuvable."));
        const auto reason = reasonOf(request);
        if (!reason)
            return refused("Le motif est obligatoire (3 caractères au moins).");
        revertPaymentAt(found, *reason, "Paiement annulé");
        return ok(Json{{"message", "Paiement annulé."}});
    });

    server.addRoute("POST", QStringLiteral("/bank-links/{id}/revert"), [documents](const StandinRequest &request) {
        const auto linkId = idOf(request.param(QStringLiteral("id")));
        for (const Json &stored : documents->records()) {
            Json *document = documents->find(intOf(stored.value("id", Json())));
            if (!linkId || !document || !document->contains("bank_links") || !(*document)["bank_links"].is_array())
                continue;
            for (const Json &link : (*document)["bank_links"]) {
                if (intOf(link.value("id", Json())) != *linkId)
                    continue;
                const auto reason = reasonOf(request);
                if (!reason)
                    return refused("Le motif est obligatoire (3 caractères au moins).");
                const Found found = paymentAt(*documents, intOf(link.value("transaction_id", Json())));
                if (!found.document)
                    return StandinResponse::message(404, QStringLiteral("Paiement introuvable."));
                revertPaymentAt(found, *reason, "Liaison bancaire annulée");
                return ok(Json{{"message", "Liaison annulée."}});
            }
        }
        return StandinResponse::message(404, QStringLiteral("Liaison introuvable."));
    });

    server.addRoute(
        "GET", QStringLiteral("/media/{name}"),
        [](const StandinRequest &request) {
            const QString name = request.param(QStringLiteral("name"));
            if (!name.endsWith(QStringLiteral(".pdf")))
                return StandinResponse::message(404, QStringLiteral("Fichier introuvable."));
            int pages = 1;
            if (name.startsWith(QStringLiteral("pages-")))
                pages = std::max(1, name.section(QLatin1Char('-'), 1, 1).toInt());
            return StandinResponse::bytes(200, "application/pdf", standinSamplePdf(pages, name.chopped(4)));
        },
        StandinAccess::Public);
    return state;
}

void standinSeedDocShow(StandinServer &server)
{
    StandinCollection &documents = server.collection(QStringLiteral("documents"));
    const QDate today = QDate::currentDate();
    Json invoice = Json::object();
    invoice["id"] = 1501;
    invoice["document_number"] = QStringLiteral("F%1-1501").arg(today.year()).toStdString();
    invoice["document_type_id"] = 2;
    invoice["type_id"] = 2;
    invoice["type_slug"] = "invoices";
    invoice["date"] = today.addDays(-40).toString(Qt::ISODate).toStdString();
    invoice["due_date"] = today.addDays(-10).toString(Qt::ISODate).toStdString();
    invoice["customer_id"] = 1;
    invoice["customer_name"] = "Boulangerie Martin";
    invoice["company"] = "Boulangerie Martin";
    invoice["customer"] = Json{{"id", 1}, {"name", "Boulangerie Martin"}, {"company", "Boulangerie Martin"},
                               {"email", "compta@client1.be"}, {"address", "Rue Haute 12"}, {"city", "Namur"},
                               {"zip", "5000"}, {"country", "Belgique"}, {"company_identification", "BE0123456789"}};
    invoice["items"] = Json::array({Json{{"name", "Pain de campagne"}, {"quantity", 40}, {"price", 3.5}, {"tax_rate", 6}},
                                    Json{{"name", "Livraison"}, {"quantity", 1}, {"price", 60}, {"tax_rate", 21}}});
    invoice["total_ht"] = 200.0;
    invoice["total_tax"] = 21.0;
    invoice["total"] = 221.0;
    invoice["token"] = "doc-show-1501";
    invoice["transactions"] =
        Json::array({Json{{"id", 9101}, {"amount", 100.0}, {"date", today.addDays(-20).toString(Qt::ISODate).toStdString()},
                          {"payment_type", Json{{"id", 1}, {"name", "Virement"}, {"slug", "transfer"}}},
                          {"document_id", 1501}, {"status", "completed"}},
                     Json{{"id", 9102}, {"amount", 50.0}, {"date", today.addDays(-5).toString(Qt::ISODate).toStdString()},
                          {"payment_type", Json{{"id", 1}, {"name", "Virement"}, {"slug", "transfer"}}},
                          {"bank_name", "Belfius"}, {"bank_transaction_id", 7702}, {"source", "bank_sync"},
                          {"iban_last4", "4417"}, {"document_id", 1501}, {"status", "completed"}}});
    invoice["bank_links"] = Json::array({Json{{"id", 8801}, {"transaction_id", 9102}}});
    invoice["files"] = Json{{"has_original", false}, {"view_url", "/media/pages-2-facture-1501.pdf"}};
    recompute(invoice);
    documents.insert(invoice);

    Json purchase = Json::object();
    purchase["id"] = 1502;
    purchase["document_number"] = "ACH-2026-0042";
    purchase["document_type_id"] = 7;
    purchase["type_id"] = 7;
    purchase["type_slug"] = "purchases";
    purchase["date"] = today.addDays(-3).toString(Qt::ISODate).toStdString();
    purchase["due_date"] = today.addDays(27).toString(Qt::ISODate).toStdString();
    purchase["supplier"] = Json{{"id", 1}, {"name", "Moulins de Wallonie"}, {"company", "Moulins de Wallonie"},
                                {"city", "Gembloux"}, {"country", "Belgique"}};
    purchase["total_ht"] = 500.0;
    purchase["total_tax"] = 30.0;
    purchase["total"] = 530.0;
    purchase["token"] = "doc-show-1502";
    purchase["needs_review"] = true;
    purchase["files"] = Json{{"has_original", true}, {"original_url", "/media/pages-1-achat-1502.pdf"},
                             {"view_url", "/media/pages-1-achat-1502.pdf"}};
    recompute(purchase);
    documents.insert(purchase);
}

} // namespace pv
