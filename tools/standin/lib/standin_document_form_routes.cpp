// The routes of the document editor: references, numbers, edit data,
// delivery options, due terms, review hints, currency review and codes.
#include "standin_document_form_routes.h"

#include "standin_editor_routes.h"
#include "standin_server.h"

#include <optional>

namespace pv {

std::shared_ptr<StandinDocumentForm> makeDocumentFormSeed();
void seedDocumentFormEdits(StandinDocumentForm &state);

namespace {

StandinResponse data(const Json &list)
{
    return StandinResponse::json(200, Json{{"data", list}});
}

qint64 number(const QString &text, qint64 fallback = 0)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : fallback;
}

// A first page of `perPage` rows in the paged list shape.
StandinResponse page(const Json &rows, qint64 perPage, Json extra = Json::object())
{
    Json items = Json::array();
    for (const Json &row : rows)
        if (qint64(items.size()) < perPage)
            items.push_back(row);
    Json answer{{"data", items}, {"current_page", 1}, {"per_page", perPage}, {"total", rows.size()},
                {"last_page", perPage > 0 ? (qint64(rows.size()) + perPage - 1) / perPage : 1}};
    for (auto &[key, value] : extra.items())
        answer[key] = value;
    return StandinResponse::json(200, answer);
}

void addReferenceRoutes(StandinServer &server, const std::shared_ptr<StandinDocumentForm> &s)
{
    server.addRoute("GET", QStringLiteral("/taxes"), [s](const StandinRequest &) { return data(s->taxes); });
    server.addRoute("GET", QStringLiteral("/vat-reasons"), [s](const StandinRequest &) { return data(s->vatReasons); });
    server.addRoute("GET", QStringLiteral("/vat-exemption-articles"),
                    [s](const StandinRequest &) { return data(s->exemptionArticles); });
    server.addRoute("GET", QStringLiteral("/document-line-attributes"),
                    [s](const StandinRequest &) { return data(s->lineAttributes); });
    server.addRoute("GET", QStringLiteral("/document-templates"), [s](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"templates", s->templates}, {"selected_id", s->selectedTemplateId}});
    });
    server.addRoute("GET", QStringLiteral("/document-settings"), [s](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"settings", s->documentSettings}});
    });
    server.addRoute("GET", QStringLiteral("/shop/bank-accounts"), [s](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"accounts", s->bankAccounts}});
    });
    server.addRoute("GET", QStringLiteral("/languages"), [s](const StandinRequest &) { return data(s->languages); });
    server.addRoute("GET", QStringLiteral("/countries"), [s](const StandinRequest &) { return data(s->countries); });
    server.addRoute("GET", QStringLiteral("/payment-types"),
                    [s](const StandinRequest &) { return data(s->paymentTypes); });
    server.addRoute("GET", QStringLiteral("/purchase-categories/dropdown"),
                    [s](const StandinRequest &) { return data(s->purchaseCategories); });
    server.addRoute("GET", QStringLiteral("/document-types"),
                    [s](const StandinRequest &) { return data(s->documentTypes); });
    server.addRoute("GET", QStringLiteral("/vehicles"), [s](const StandinRequest &) { return data(s->vehicles); });
    server.addRoute("GET", QStringLiteral("/products"), [s](const StandinRequest &request) {
        return page(s->products, number(request.queryValue(QStringLiteral("per_page")), 15),
                    Json{{"stock_enabled", s->stockEnabled}});
    });
    server.addRoute("GET", QStringLiteral("/customers"), [s](const StandinRequest &request) {
        return page(s->customers, number(request.queryValue(QStringLiteral("per_page")), 15));
    });
    server.addRoute("GET", QStringLiteral("/suppliers"), [s](const StandinRequest &request) {
        return page(s->suppliers, number(request.queryValue(QStringLiteral("per_page")), 15));
    });
    // The invoice list a credit note chooses its parent from.
    server.addRoute("GET", QStringLiteral("/documents"), [s](const StandinRequest &request) {
        const qint64 typeId = number(request.queryValue(QStringLiteral("document_type_id")));
        Json rows = Json::array();
        for (const Json &row : s->invoices)
            if (typeId == 0 || row.value("document_type_id", qint64(0)) == typeId)
                rows.push_back(row);
        return page(rows, number(request.queryValue(QStringLiteral("limit")), 15));
    });
}

void addDocumentRoutes(StandinServer &server, const std::shared_ptr<StandinDocumentForm> &s)
{
    server.addRoute("GET", QStringLiteral("/documents/next-number/{type}"), [s](const StandinRequest &request) {
        return StandinResponse::json(200, Json{{"number", s->numberFor(number(request.param("type"))).toStdString()}});
    });
    server.addRoute("POST", QStringLiteral("/documents"), [s](const StandinRequest &request) {
        const Json body = request.jsonObject();
        const qint64 typeId = body.value("document_type_id", qint64(0));
        const qint64 id = 900 + qint64(s->saved.size());
        s->saved[id] = body;
        standinDerivedDocument(*s, id, body);
        ++s->nextNumber[typeId];
        return StandinResponse::json(201, Json{{"success", true}, {"data", Json{{"id", id}}}});
    });
    server.addRoute("PUT", QStringLiteral("/documents/{id}"), [s](const StandinRequest &request) {
        const qint64 id = number(request.param("id"));
        if (!s->editAnswers.count(id))
            return StandinResponse::json(404, Json{{"success", false}, {"message", "Document introuvable"}});
        s->saved[id] = request.jsonObject();
        standinDerivedDocument(*s, id, s->saved[id]);
        return StandinResponse::json(200, Json{{"success", true}, {"data", Json{{"id", id}}}});
    });
    server.addRoute("GET", QStringLiteral("/documents/{id}/edit"), [s](const StandinRequest &request) {
        const auto it = s->editAnswers.find(number(request.param("id")));
        if (it == s->editAnswers.end())
            return StandinResponse::json(404, Json{{"success", false}, {"message", "Document introuvable"}});
        return StandinResponse::json(200, it->second);
    });
    server.addRoute("GET", QStringLiteral("/documents/{id}/review"), [s](const StandinRequest &request) {
        const auto it = s->reviewAnswers.find(number(request.param("id")));
        return StandinResponse::json(200, it == s->reviewAnswers.end() ? Json{{"success", true}} : it->second);
    });
    // Rates of the day by currency when known, else the document's own rate;
    // applying converts the document and its review data.
    server.addRoute("POST", QStringLiteral("/documents/{id}/review-fx"), [s](const StandinRequest &request) {
        const qint64 id = number(request.param("id"));
        const Json body = request.jsonObject();
        const std::string currency = body.value("currency", std::string("EUR"));
        const bool apply = body.value("apply", false);
        std::optional<double> rate;
        if (currency == "EUR")
            rate = 1.0;
        else if (const auto day = s->fxDayRates.find(currency); day != s->fxDayRates.end())
            rate = day->second;
        else if (const auto own = s->fxRates.find(id); own != s->fxRates.end())
            rate = own->second;
        if (!rate && (apply || !s->reviewAnswers.count(id)))
            return StandinResponse::json(422, Json{{"success", false}, {"message", "Devise inconnue"}});
        Json answer{{"success", true}, {"currency", currency}, {"rate", rate ? Json(*rate) : Json(nullptr)},
                    {"rate_date", s->fxRateDate}, {"applied", apply}};
        if (apply && s->editAnswers.count(id)) {
            Json &doc = s->editAnswers[id]["data"]["document"];
            doc["original_currency"] = currency;
            doc["exchange_rate"] = *rate;
        }
        if (apply && s->reviewAnswers.count(id)) {
            Json &fx = s->reviewAnswers[id]["fx"];
            fx["currency"] = currency;
            fx["rate"] = currency == "EUR" ? Json(nullptr) : Json(*rate);
            fx["rate_date"] = s->fxRateDate;
        }
        return StandinResponse::json(200, answer);
    });
    server.addRoute("GET", QStringLiteral("/documents/delivery-options"), [s](const StandinRequest &request) {
        if (request.hasQueryItem(QStringLiteral("document_type")))
            return StandinResponse::json(200, Json{{"success", true}, {"data", {{"design_options", s->designOptions}}}});
        const auto lookup = [&](const char *key, const std::map<qint64, Json> &byParty) -> std::optional<Json> {
            const qint64 id = number(request.queryValue(QString::fromLatin1(key)));
            const auto it = byParty.find(id);
            return it == byParty.end() ? std::nullopt : std::optional<Json>(it->second);
        };
        std::optional<Json> found = s->shopDelivery;
        if (request.hasQueryItem(QStringLiteral("customer_id")))
            found = lookup("customer_id", s->deliveryByCustomer);
        else if (request.hasQueryItem(QStringLiteral("supplier_id")))
            found = lookup("supplier_id", s->deliveryBySupplier);
        if (!found)
            return StandinResponse::json(200, Json{{"success", false}, {"message", "Contact introuvable"}});
        return StandinResponse::json(200, Json{{"success", true}, {"data", *found}});
    });
    server.addRoute("GET", QStringLiteral("/due-terms/resolve"), [s](const StandinRequest &request) {
        Json term = s->defaultDueTerm;
        const auto it = s->dueTermByCustomer.find(number(request.queryValue(QStringLiteral("customer_id"))));
        if (it != s->dueTermByCustomer.end())
            term = it->second;
        term["success"] = true;
        return StandinResponse::json(200, term);
    });
    server.addRoute("GET", QStringLiteral("/document-review/accounting-codes"), [s](const StandinRequest &request) {
        const QString q = request.queryValue(QStringLiteral("q")).trimmed().toLower();
        Json codes = Json::array();
        for (const Json &c : s->accountingCodes) {
            const QString code = QString::fromStdString(c.value("code", std::string()));
            const QString label = QString::fromStdString(c.value("libelle", std::string())).toLower();
            if (q.isEmpty() || code.startsWith(q) || label.contains(q))
                codes.push_back(c);
        }
        return StandinResponse::json(200, Json{{"codes", codes}});
    });
}

} // namespace

std::shared_ptr<StandinDocumentForm> installDocumentFormRoutes(StandinServer &server)
{
    auto state = makeDocumentFormSeed();
    seedDocumentFormEdits(*state);
    addReferenceRoutes(server, state);
    addDocumentRoutes(server, state);
    installEditorRoutes(server, state);
    return state;
}

} // namespace pv
