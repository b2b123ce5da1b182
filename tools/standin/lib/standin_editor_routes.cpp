// The preview of an unsaved document and what a saved body becomes in lists.
#include "standin_editor_routes.h"

#include "standin_document_action_routes.h"
#include "standin_document_form_routes.h"
#include "standin_server.h"

#include <cmath>
#include <map>
#include <memory>

namespace pv {

namespace {

double numberOf(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double v = QString::fromStdString(value.get<std::string>()).toDouble(&ok);
        return ok ? v : 0;
    }
    return 0;
}

// An id-like value that may be absent, null or text.
qint64 idOf(const Json &map, const char *key, qint64 fallback = 0)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return fallback;
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_string()) {
        bool ok = false;
        const qint64 v = QString::fromStdString(it->get<std::string>()).toLongLong(&ok);
        return ok ? v : fallback;
    }
    return fallback;
}

std::string textOf(const Json &map, const char *key)
{
    const auto it = map.find(key);
    return it != map.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string partyName(const Json &list, qint64 id)
{
    for (const Json &row : list)
        if (idOf(row, "id") == id) {
            for (const char *key : {"company_name", "name", "display_name"})
                if (row.contains(key) && row[key].is_string() && !row[key].get<std::string>().empty())
                    return row[key].get<std::string>();
            return textOf(row, "first_name") + " " + textOf(row, "last_name");
        }
    return {};
}

double rounded(double v)
{
    return std::round(v * 100) / 100;
}

struct Totals
{
    double ht = 0, tva = 0;
};

Totals totalsOf(const Json &body)
{
    Totals t;
    const Json lines = body.contains("lines") && body["lines"].is_array() ? body["lines"] : Json::array();
    for (const Json &line : lines) {
        if (line.contains("type") && textOf(line, "type") != "product")
            continue;
        const double net = numberOf(line.value("quantity", Json(1))) * numberOf(line.value("unit_price", Json(0)))
                           * (1 - numberOf(line.value("discount", Json(0))) / 100);
        t.ht += net;
        t.tva += net * numberOf(line.value("tax_rate", Json(0))) / 100;
    }
    t.ht = rounded(t.ht);
    t.tva = rounded(t.tva);
    return t;
}

const char *slugOf(qint64 typeId)
{
    static const std::map<qint64, const char *> slugs{{2, "invoices"},     {7, "purchases"}, {6, "estimates"},
                                                      {5, "credit-notes"}, {1, "receipts"},  {4, "orders"},
                                                      {12, "delivery-notes"}};
    const auto it = slugs.find(typeId);
    return it == slugs.end() ? "invoices" : it->second;
}

// A saved body as the demo's list rows read it.
Json demoRow(StandinServer &server, Json doc)
{
    const Totals t = totalsOf(doc);
    const qint64 typeId = idOf(doc, "document_type_id", 2);
    doc["type_id"] = typeId;
    doc["type_slug"] = slugOf(typeId);
    doc["total_ht"] = t.ht;
    doc["total_tax"] = t.tva;
    doc["total"] = rounded(t.ht + t.tva);
    doc["remaining"] = rounded(t.ht + t.tva);
    doc["total_paid"] = 0.0;
    if (!doc.contains("status"))
        doc["status"] = "created";
    doc["can_edit"] = true;
    doc["can_delete"] = true;
    if (const qint64 customer = idOf(doc, "customer_id")) {
        if (const Json *c = server.collection(QStringLiteral("customers")).find(customer)) {
            doc["customer_name"] = c->value("display_name", c->value("name", std::string()));
            doc["party_kind"] = "customer";
        }
    }
    return doc;
}

} // namespace

Json standinDerivedDocument(StandinDocumentForm &state, qint64 id, const Json &body)
{
    const qint64 typeId = idOf(body, "document_type_id");
    Json doc = body;
    doc["id"] = id;
    std::string number = textOf(body, "document_number");
    if (number.empty())
        number = state.numberFor(typeId).toStdString();
    doc["document_number"] = number;
    const Totals t = totalsOf(body);
    doc["amount_htva"] = t.ht;
    doc["amount_tva"] = t.tva;
    doc["amount_ttc"] = rounded(t.ht + t.tva);
    if (const qint64 customer = idOf(body, "customer_id"))
        doc["customer_name"] = partyName(state.customers, customer);
    if (const qint64 supplier = idOf(body, "supplier_id"))
        doc["supplier_name"] = partyName(state.suppliers, supplier);
    bool replaced = false;
    for (Json &row : state.invoices)
        if (idOf(row, "id") == id) {
            row = doc;
            replaced = true;
        }
    if (!replaced)
        state.invoices.push_back(doc);
    return doc;
}

void installEditorDemoRoutes(StandinServer &server)
{
    auto previews = std::make_shared<int>(0);
    server.addRoute("POST", QStringLiteral("/document-preview/{type}"), [previews](const StandinRequest &request) {
        const QByteArray title = "Apercu " + request.param(QStringLiteral("type")).toLatin1() + " #"
                                 + QByteArray::number(++*previews);
        return StandinResponse::bytes(200, "application/pdf", standinGeneratedPdf(1, title));
    });
    server.addRoute("GET", QStringLiteral("/document-templates/{id}/preview"), [](const StandinRequest &request) {
        return StandinResponse::bytes(200, "application/pdf",
                                      standinGeneratedPdf(1, "Modele " + request.param(QStringLiteral("id")).toLatin1()));
    });
    StandinServer *s = &server;
    server.addRoute("POST", QStringLiteral("/documents"), [s](const StandinRequest &request) {
        Json body = request.jsonObject();
        StandinCollection &documents = s->collection(QStringLiteral("documents"));
        const qint64 typeId = idOf(body, "document_type_id", 2);
        qint64 sameType = 0;
        for (const Json &row : documents.records())
            sameType += idOf(row, "document_type_id") == typeId ? 1 : 0;
        if (textOf(body, "document_number").empty())
            body["document_number"] =
                QStringLiteral("F2026-%1").arg(sameType + 1, 4, 10, QLatin1Char('0')).toStdString();
        const Json stored = documents.create(demoRow(*s, body));
        return StandinResponse::json(201, Json{{"success", true}, {"data", Json{{"id", stored["id"]}}}});
    });
    server.addRoute("PUT", QStringLiteral("/documents/{id}"), [s](const StandinRequest &request) {
        bool ok = false;
        const qint64 id = request.param(QStringLiteral("id")).toLongLong(&ok);
        StandinCollection &documents = s->collection(QStringLiteral("documents"));
        const Json *found = ok ? documents.find(id) : nullptr;
        if (!found)
            return StandinResponse::json(404, Json{{"success", false}, {"message", "Document introuvable"}});
        Json merged = *found;
        for (auto &[key, value] : request.jsonObject().items())
            merged[key] = value;
        documents.update(id, demoRow(*s, merged));
        return StandinResponse::json(200, Json{{"success", true}, {"data", Json{{"id", id}}}});
    });
}

void installEditorRoutes(StandinServer &server, const std::shared_ptr<StandinDocumentForm> &state)
{
    // The PDF names the request's sequence number, so that a test can tell
    // previews apart; the body is kept for the same reason.
    server.addRoute("POST", QStringLiteral("/document-preview/{type}"), [state](const StandinRequest &request) {
        state->previewBodies.push_back(request.jsonObject());
        const QByteArray title = "Apercu " + request.param(QStringLiteral("type")).toLatin1() + " #"
                                 + QByteArray::number(qint64(state->previewBodies.size()));
        return StandinResponse::bytes(200, "application/pdf", standinGeneratedPdf(1, title));
    });
    // The sample of a template, with the company's logo and colours.
    server.addRoute("GET", QStringLiteral("/document-templates/{id}/preview"), [](const StandinRequest &request) {
        return StandinResponse::bytes(200, "application/pdf",
                                      standinGeneratedPdf(1, "Modele " + request.param(QStringLiteral("id")).toLatin1()));
    });
    // Makes a template the company's current one; `templateSelectRefused`
    // answers the refusal some servers give with a 200.
    server.addRoute("POST", QStringLiteral("/document-templates/select"), [state](const StandinRequest &request) {
        const qint64 id = idOf(request.jsonObject(), "template_id");
        bool known = false;
        for (const Json &t : state->templates)
            known = known || idOf(t, "id") == id;
        if (!known || state->templateSelectRefused)
            return StandinResponse::json(200, Json{{"success", false}, {"message", "Modèle indisponible"}});
        state->selectedTemplateId = id;
        return StandinResponse::json(200, Json{{"success", true}});
    });
}

} // namespace pv
