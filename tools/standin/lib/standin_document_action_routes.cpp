#include "standin_document_action_routes.h"

#include "standin_server.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pv {
namespace {

std::optional<qint64> idOf(const StandinRequest &request)
{
    bool ok = false;
    const qint64 id = request.param(QStringLiteral("id")).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

StandinResponse ok(const Json &extra = Json::object())
{
    Json answer = Json::object();
    answer["success"] = true;
    for (const auto &entry : extra.items())
        answer[entry.key()] = entry.value();
    return StandinResponse::json(200, answer);
}

StandinResponse refused(int status, const char *message, const char *code = nullptr)
{
    Json answer = Json::object();
    answer["success"] = false;
    answer["message"] = message;
    if (code)
        answer["code"] = code;
    return StandinResponse::json(status, answer);
}

StandinResponse notFound() { return StandinResponse::message(404, QStringLiteral("Ressource introuvable.")); }

} // namespace

QByteArray standinGeneratedPdf(int pages, const QByteArray &title, QSizeF pagePoints)
{
    pages = std::max(1, pages);
    std::vector<QByteArray> objects;
    const int first = 4; // 1 catalog, 2 pages, 3 font, then page and content pairs
    QByteArray kids;
    for (int i = 0; i < pages; ++i)
        kids += QByteArray::number(first + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    const QByteArray box =
        "[0 0 " + QByteArray::number(pagePoints.width()) + " " + QByteArray::number(pagePoints.height()) + "]";
    for (int i = 0; i < pages; ++i) {
        const QByteArray stream = "BT /F1 24 Tf 60 " + QByteArray::number(pagePoints.height() - 80) + " Td (" + title +
                                  " - page " + QByteArray::number(i + 1) + ") Tj ET 0.2 0.3 0.8 RG 4 w 40 40 " +
                                  QByteArray::number(pagePoints.width() - 80) + " " +
                                  QByteArray::number(pagePoints.height() - 160) + " re S";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox " + box +
                          " /Resources << /Font << /F1 3 0 R >> >> "
                          "/Contents " +
                          QByteArray::number(first + 2 * i + 1) + " 0 R >>");
        objects.push_back("<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream");
    }
    QByteArray pdf = "%PDF-1.4\n";
    std::vector<qsizetype> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += QByteArray::number(qint64(i + 1)) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(qint64(objects.size() + 1)) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(qint64(offset)).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(qint64(objects.size() + 1)) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(qint64(xref)) + "\n%%EOF\n";
    return pdf;
}

std::shared_ptr<StandinDocumentActions> standinInstallDocumentActionRoutes(StandinServer &server)
{
    auto state = std::make_shared<StandinDocumentActions>();
    StandinCollection *documents = &server.collection(QStringLiteral("documents"));

    server.addRoute("POST", QStringLiteral("/document-actions/{id}/submit-accountant"),
                    [state, documents](const StandinRequest &request) {
                        if (state->accountantRouteStatus)
                            return refused(state->accountantRouteStatus, "Route inconnue.");
                        const auto id = idOf(request);
                        if (!id || !documents->find(*id))
                            return notFound();
                        if (!state->submitted.insert(*id).second)
                            return refused(409, "Document déjà transmis.");
                        documents->update(*id, Json{{"submitted_to_fiduciary", true}});
                        return ok(Json{{"message", ""}});
                    });
    server.addRoute("POST", QStringLiteral("/documents/{id}/toggle-submitted"),
                    [state, documents](const StandinRequest &request) {
                        const auto id = idOf(request);
                        if (!id || !documents->find(*id))
                            return notFound();
                        const bool now = !state->submitted.count(*id);
                        if (now)
                            state->submitted.insert(*id);
                        else
                            state->submitted.erase(*id);
                        documents->update(*id, Json{{"submitted_to_fiduciary", now}});
                        return ok(Json{{"message", now ? "Transmis au comptable." : "Transmission annulée."}});
                    });
    server.addRoute(
        "POST", QStringLiteral("/documents/{id}/peppol/send"), [state, documents](const StandinRequest &request) {
            const auto id = idOf(request);
            if (!id || !documents->find(*id))
                return notFound();
            switch (state->peppolSendStatus) {
            case 200: break;
            case 409:
                return state->peppolSent.count(*id) ? refused(409, "Document déjà envoyé via Peppol.")
                                                    : refused(409, "Un envoi est déjà en cours.", "in_progress");
            case 503: return refused(503, "Réseau Peppol indisponible.");
            default:
                return refused(state->peppolSendStatus, "Identifiant Peppol du client invalide.", "invalid_recipient");
            }
            state->peppolSent.insert(*id);
            documents->update(*id, Json{{"peppol_invoice_id", 9000 + *id}, {"peppol", Json{{"state", "sent"}}}});
            return ok(Json{{"message", "Envoyé."}});
        });
    // Marking paid settles the balance with an adjustment dated like the document.
    server.addRoute(
        "POST", QStringLiteral("/document-actions/{id}/mark-paid"), [documents](const StandinRequest &request) {
            const auto id = idOf(request);
            const Json *record = id ? documents->find(*id) : nullptr;
            if (!record)
                return notFound();
            if (record->value("status", std::string()) == "paid")
                return refused(422, "Le document est déjà payé");
            const double remaining = record->value("remaining", 0.0);
            const Json date = record->value("date", Json());
            documents->update(*id, Json{{"status", "paid"}, {"remaining", 0.0}});
            return ok(Json{{"message", "Marqué comme payé."}, {"settled", remaining}, {"settled_date", date}});
        });
    // The e-mail is sent by a GET on the document's public token.
    server.addRoute("GET", QStringLiteral("/documents/{slug}/send-email/{shop}/{token}"),
                    [state, documents](const StandinRequest &request) {
                        const std::string token = request.param(QStringLiteral("token")).toStdString();
                        const Json *found = nullptr;
                        for (const Json &record : documents->records())
                            if (record.value("token", std::string()) == token)
                                found = &record;
                        if (!found)
                            return notFound();
                        if (state->emailAnswer)
                            return StandinResponse::json(200, *state->emailAnswer);
                        return ok(Json{{"message", "E-mail envoyé au client."}});
                    });
    // Signature requests need the signer's address; the certificate is a generated PDF.
    server.addRoute("POST", QStringLiteral("/documents/{id}/signature/request"),
                    [documents](const StandinRequest &request) {
                        const auto id = idOf(request);
                        if (!id || !documents->find(*id))
                            return notFound();
                        const Json body = request.jsonObject();
                        if (body.value("email", std::string()).empty())
                            return refused(422, "L'e-mail du signataire est requis.");
                        documents->update(*id, Json{{"signature_requested", true}});
                        return ok(Json{{"message", "Demande de signature envoyée au client."}});
                    });
    server.addRoute("GET", QStringLiteral("/documents/{id}/signature/pdf"), [documents](const StandinRequest &request) {
        const auto id = idOf(request);
        if (!id || !documents->find(*id))
            return notFound();
        return StandinResponse::bytes(200, "application/pdf", standinGeneratedPdf(1, "Certificat de signature"));
    });
    server.addRoute("POST", QStringLiteral("/documents/{id}/peppol/retry"), [state, documents](const StandinRequest &request) {
        const auto id = idOf(request);
        if (!id || !documents->find(*id))
            return notFound();
        if (state->peppolRetryStatus == 200) {
            state->peppolSent.insert(*id);
            documents->update(*id, Json{{"peppol", Json{{"state", "sent"}}}});
            return ok(Json{{"message", "Document renvoyé via Peppol."}});
        }
        Json answer = Json{{"success", false}};
        if (state->peppolRetryStatus == 409)
            answer["message"] = state->peppolRetryCode ? "Envoi Peppol en cours." : "Document déjà envoyé via Peppol.";
        if (state->peppolRetryCode)
            answer["code"] = *state->peppolRetryCode;
        if (!state->peppolRetryError.empty())
            answer["error"] = state->peppolRetryError;
        return StandinResponse::json(state->peppolRetryStatus, answer);
    });
    // Purchase credit-note links: the summary, a search of the other side, link and unlink.
    const auto linkedOf = [documents, state](qint64 id) {
        Json list = Json::array();
        double offset = 0;
        const Json *self = documents->find(id);
        const double selfTotal = self ? self->value("total", 0.0) : 0.0;
        for (const qint64 other : state->purchaseLinks[id]) {
            const Json *doc = documents->find(other);
            if (!doc)
                continue;
            const double credit = selfTotal < 0 ? std::abs(selfTotal) : std::abs(doc->value("total", 0.0));
            offset += credit;
            list.push_back(Json{{"id", other},
                                {"document_number", doc->value("document_number", std::string())},
                                {"supplier", doc->value("supplier", std::string())},
                                {"date", doc->value("date", std::string())},
                                {"total", doc->value("total", 0.0)},
                                {"offset_amount", credit}});
        }
        return std::pair<Json, double>(list, offset);
    };
    server.addRoute("GET", QStringLiteral("/documents/{id}/purchase-link"), [documents, linkedOf](const StandinRequest &request) {
        const auto id = idOf(request);
        const Json *doc = id ? documents->find(*id) : nullptr;
        if (!doc)
            return notFound();
        const auto [list, offset] = linkedOf(*id);
        const bool credit = doc->value("total", 0.0) < 0;
        Json data = Json{{"credit_offset", std::to_string(offset)}};
        data[credit ? "linked_purchases" : "linked_credit_notes"] = list;
        return StandinResponse::json(200, Json{{"data", data}});
    });
    server.addRoute("GET", QStringLiteral("/documents/{id}/purchase-link/search"),
                    [documents, state](const StandinRequest &request) {
                        const auto id = idOf(request);
                        const Json *self = id ? documents->find(*id) : nullptr;
                        if (!self)
                            return notFound();
                        const bool credit = self->value("total", 0.0) < 0;
                        const QString q = request.queryValue(QStringLiteral("q")).toLower();
                        Json list = Json::array();
                        for (const Json &doc : documents->records()) {
                            const qint64 other = doc.value("id", qint64(0));
                            if (other == *id || doc.value("document_type_id", qint64(0)) != 7 ||
                                (doc.value("total", 0.0) < 0) == credit)
                                continue;
                            const QString number = QString::fromStdString(doc.value("document_number", std::string()));
                            const QString supplier = QString::fromStdString(doc.value("supplier", std::string()));
                            if (!q.isEmpty() && !number.toLower().contains(q) && !supplier.toLower().contains(q))
                                continue;
                            list.push_back(Json{{"id", other},
                                                {"linked", state->purchaseLinks[*id].count(other) > 0},
                                                {"document_number", number.toStdString()},
                                                {"supplier", supplier.toStdString()},
                                                {"date", doc.value("date", std::string())},
                                                {"total", doc.value("total", 0.0)},
                                                {"remaining", doc.value("remaining", 0.0)}});
                        }
                        return StandinResponse::json(200, Json{{"data", list}});
                    });
    for (const QByteArray &method : {QByteArray("POST"), QByteArray("DELETE")}) {
        server.addRoute(method, QStringLiteral("/documents/{id}/purchase-link/{other}"),
                        [documents, state, method](const StandinRequest &request) {
                            const auto id = idOf(request);
                            const qint64 other = request.param(QStringLiteral("other")).toLongLong();
                            if (!id || !documents->find(*id) || !documents->find(other))
                                return notFound();
                            if (method == "POST") {
                                state->purchaseLinks[*id].insert(other);
                                state->purchaseLinks[other].insert(*id);
                                return ok(Json{{"message", "Documents liés."}});
                            }
                            state->purchaseLinks[*id].erase(other);
                            state->purchaseLinks[other].erase(*id);
                            return ok(Json{{"message", "Lien retiré."}});
                        });
    }
    // Payment reminders: the data of the document, then the reminder itself.
    server.addRoute("GET", QStringLiteral("/documents/{id}/reminder"), [documents, state](const StandinRequest &request) {
        const auto id = idOf(request);
        const Json *doc = id ? documents->find(*id) : nullptr;
        if (!doc)
            return notFound();
        Json data = state->reminderData;
        data["document_number"] = doc->value("document_number", std::string());
        if (!data.contains("customer_name"))
            data["customer_name"] = "Brasserie Dupont";
        if (!data.contains("customer_email"))
            data["customer_email"] = "compta@dupont.be";
        data["total"] = doc->value("total", 0.0);
        data["remaining"] = doc->value("remaining", 0.0);
        if (!data.contains("templates"))
            data["templates"] = Json::array(
                {Json{{"type", "polite"}, {"subject", "Petit rappel"}, {"body", "<p>Bonjour,</p><p>Merci de régler.</p>"}},
                 Json{{"type", "firm"}, {"subject", "Rappel"}, {"body", "<p>Le paiement est en retard.</p>"}},
                 Json{{"type", "legal"}, {"subject", "Mise en demeure"}, {"body", "<p>Dernier avis.</p>"}}});
        return StandinResponse::json(200, Json{{"data", data}});
    });
    server.addRoute("POST", QStringLiteral("/documents/{id}/reminder"), [documents, state](const StandinRequest &request) {
        const auto id = idOf(request);
        if (!id || !documents->find(*id))
            return notFound();
        state->reminders.push_back(request.jsonObject());
        const Json &answer = state->reminderAnswer;
        const bool success = answer.value("success", true);
        return StandinResponse::json(success ? 200 : 422, answer);
    });
    // Generated PDFs: "{pages}-{title}.pdf", public like the stored media.
    server.addRoute(
        "GET", QStringLiteral("/media/documents/{name}"),
        [state](const StandinRequest &request) {
            if (state->mediaStatus != 200)
                return refused(state->mediaStatus, "Fichier indisponible.");
            const QString name = request.param(QStringLiteral("name"));
            const int pages = std::clamp(name.section(QLatin1Char('-'), 0, 0).toInt(), 1, 200);
            QString title = name.section(QLatin1Char('-'), 1);
            if (title.endsWith(QLatin1String(".pdf")))
                title.chop(4);
            return StandinResponse::bytes(200, "application/pdf", standinGeneratedPdf(pages, title.toLatin1()));
        },
        StandinAccess::Public);
    return state;
}

} // namespace pv
