// The preview of an unsaved document and what a saved body becomes in lists.
#include "standin_editor_routes.h"

#include "standin_document_action_routes.h"
#include "standin_document_form_routes.h"
#include "standin_server.h"

#include <cmath>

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

std::string partyName(const Json &list, qint64 id)
{
    for (const Json &row : list)
        if (row.value("id", qint64(0)) == id) {
            for (const char *key : {"company_name", "name", "display_name"})
                if (row.contains(key) && row[key].is_string() && !row[key].get<std::string>().empty())
                    return row[key].get<std::string>();
            return row.value("first_name", std::string()) + " " + row.value("last_name", std::string());
        }
    return {};
}

double rounded(double v)
{
    return std::round(v * 100) / 100;
}

} // namespace

Json standinDerivedDocument(StandinDocumentForm &state, qint64 id, const Json &body)
{
    const qint64 typeId = body.value("document_type_id", qint64(0));
    Json doc = body;
    doc["id"] = id;
    std::string number = body.value("document_number", std::string());
    if (number.empty())
        number = state.numberFor(typeId).toStdString();
    doc["document_number"] = number;
    double ht = 0, tva = 0;
    const Json lines = body.contains("lines") && body["lines"].is_array() ? body["lines"] : Json::array();
    for (const Json &line : lines) {
        if (line.value("type", std::string("product")) != "product")
            continue;
        const double qty = numberOf(line.value("quantity", Json(1)));
        const double price = numberOf(line.value("unit_price", Json(0)));
        const double disc = numberOf(line.value("discount", Json(0)));
        const double rate = numberOf(line.value("tax_rate", Json(0)));
        const double net = qty * price * (1 - disc / 100);
        ht += net;
        tva += net * rate / 100;
    }
    doc["amount_htva"] = rounded(ht);
    doc["amount_tva"] = rounded(tva);
    doc["amount_ttc"] = rounded(ht + tva);
    if (const qint64 customer = body.value("customer_id", qint64(0)))
        doc["customer_name"] = partyName(state.customers, customer);
    if (const qint64 supplier = body.value("supplier_id", qint64(0)))
        doc["supplier_name"] = partyName(state.suppliers, supplier);
    bool replaced = false;
    for (Json &row : state.invoices)
        if (row.value("id", qint64(0)) == id) {
            row = doc;
            replaced = true;
        }
    if (!replaced)
        state.invoices.push_back(doc);
    return doc;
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
    // Makes a template the company's current one; `templateSelectRefused`
    // answers the refusal some servers give with a 200.
    server.addRoute("POST", QStringLiteral("/document-templates/select"), [state](const StandinRequest &request) {
        const qint64 id = request.jsonObject().value("template_id", qint64(0));
        bool known = false;
        for (const Json &t : state->templates)
            known = known || t.value("id", qint64(0)) == id;
        if (!known || state->templateSelectRefused)
            return StandinResponse::json(200, Json{{"success", false}, {"message", "Modèle indisponible"}});
        state->selectedTemplateId = id;
        return StandinResponse::json(200, Json{{"success", true}});
    });
}

} // namespace pv
