#include "standin_customer_page_routes.h"

#include "standin_server.h"

#include <QDate>
#include <map>

namespace pv {
namespace {

std::optional<qint64> customerIdOf(const StandinRequest &request)
{
    bool ok = false;
    const qint64 id = request.param(QStringLiteral("id")).toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

bool mentions(const Json &record, const QString &needle)
{
    for (const auto &item : record.items()) {
        if (item.value().is_string()
            && QString::fromStdString(item.value().get<std::string>()).contains(needle, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

double numberIn(const Json &record, const char *key)
{
    const auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<double>() : 0.0;
}

std::string textIn(const Json &record, const char *key)
{
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Json detailOf(const StandinServer &server, qint64 customerId)
{
    Json documents = Json::array();
    std::map<std::string, double> series;
    double spent = 0;
    double unpaid = 0;
    std::string last;
    if (server.hasCollection(QStringLiteral("documents"))) {
        for (const Json &doc : const_cast<StandinServer &>(server).collection(QStringLiteral("documents")).records()) {
            if (doc.value("customer_id", qint64(0)) != customerId)
                continue;
            const std::string date = textIn(doc, "date");
            const double total = numberIn(doc, "total");
            Json row = Json::object();
            for (const char *key : {"id", "document_number", "date", "due_date", "total", "remaining", "status",
                                    "type_name", "type_slug", "type_id"}) {
                if (doc.contains(key))
                    row[key] = doc[key];
            }
            documents.push_back(row);
            spent += total;
            unpaid += numberIn(doc, "remaining");
            if (date.size() >= 7)
                series[date.substr(0, 7)] += total;
            last = std::max(last, date);
        }
    }
    const qint64 count = qint64(documents.size());
    Json stats = Json::object();
    stats["total_spent"] = spent;
    stats["average_basket"] = count ? spent / double(count) : 0.0;
    stats["purchases_count"] = count;
    stats["total_unpaid"] = unpaid;
    stats["last_purchase_date"] = last.empty() ? Json() : Json(last);
    Json spending = Json::object();
    for (const auto &[month, amount] : series)
        spending[month] = amount;
    Json answer = Json::object();
    answer["stats"] = std::move(stats);
    answer["documents"] = std::move(documents);
    answer["emails"] = Json::array();
    answer["sms_logs"] = Json::array();
    answer["communications"] = Json::array();
    answer["spending_series"] = std::move(spending);
    return answer;
}

Json emptySection() { return Json{{"items", Json::array()}, {"total_ht", 0.0}, {"total_tva", 0.0}, {"count", 0}}; }

Json listingRow(const Json &customer, double ht, double tva, const Json &documents)
{
    Json row = Json::object();
    row["customer_id"] = customer.value("id", qint64(0));
    row["customer_code"] = customer.value("customer_code", Json());
    row["customer_name"] = customer.value("display_name", Json(""));
    const Json country = customer.value("country", Json::object());
    row["country"] = country.value("iso_code", Json("BE"));
    row["country_name"] = country.value("name", Json("Belgique"));
    row["vat_number"] = customer.value("company_identification", Json());
    const std::string scheme = textIn(customer, "peppol_scheme");
    const std::string identifier = textIn(customer, "peppol_identifier");
    row["peppol"] = scheme.empty() || identifier.empty() ? Json() : Json(scheme + ":" + identifier);
    row["total_ht"] = ht;
    row["total_tva"] = tva;
    row["doc_count"] = qint64(documents.size());
    row["documents"] = documents;
    return row;
}

Json sectionOf(const Json &items)
{
    double ht = 0, tva = 0;
    for (const Json &row : items) {
        ht += numberIn(row, "total_ht");
        tva += numberIn(row, "total_tva");
    }
    return Json{{"items", items}, {"total_ht", ht}, {"total_tva", tva}, {"count", qint64(items.size())}};
}

// A listing for `year` from the companies among the customers: each one's
// turnover spread over a few invoices, the amounts varying with the year.
Json seededListing(StandinServer &server, int year)
{
    Json national = Json::array();
    Json intracom = Json::array();
    const int shift = year % 7;
    for (const Json &customer : server.collection(QStringLiteral("customers")).records()) {
        if (customer.value("is_individual", false) || textIn(customer, "company_identification").empty())
            continue;
        const qint64 id = customer.value("id", qint64(0));
        if (id > 1000)
            continue;
        const double ht = 850.0 * double((id + shift) % 5 + 1) + 12.5 * double(id);
        const bool intra = customer.value("is_intracom", false);
        const double tva = intra ? 0.0 : ht * 0.21;
        Json documents = Json::array();
        const int parts = int(id % 3) + 1;
        for (int i = 0; i < parts; ++i) {
            Json doc = Json::object();
            doc["document_number"] = QStringLiteral("F%1-%2").arg(year).arg(id * 10 + i, 4, 10, QLatin1Char('0')).toStdString();
            doc["date"] = QDate(year, 3 + 3 * i, 10 + int(id)).toString(Qt::ISODate).toStdString();
            doc["total_ht"] = ht / parts;
            if (!intra)
                doc["total_tva"] = tva / parts;
            documents.push_back(doc);
        }
        (intra ? intracom : national).push_back(listingRow(customer, ht, tva, documents));
    }
    Json listing = Json::object();
    listing["id"] = year;
    listing["year"] = year;
    listing["national"] = sectionOf(national);
    listing["intracom"] = sectionOf(intracom);
    return listing;
}

} // namespace

void installCustomerPageRoutes(StandinServer &server)
{
    server.addRoute("GET", QStringLiteral("/customers"), [&server](const StandinRequest &request) {
        StandinCollection &customers = server.collection(QStringLiteral("customers"));
        if (request.hasQueryItem(QStringLiteral("per_page")))
            return StandinServer::listPage(customers, request);
        const QString search = request.queryValue(QStringLiteral("search")).trimmed();
        Json rows = Json::array();
        for (const Json &record : customers.records())
            if (search.isEmpty() || mentions(record, search))
                rows.push_back(record);
        const qint64 total = qint64(rows.size());
        Json meta = Json{{"current_page", 1}, {"last_page", 1}, {"per_page", total}, {"total", total}};
        return StandinResponse::json(200, Json{{"data", std::move(rows)}, {"meta", std::move(meta)}});
    });
    server.addRoute("GET", QStringLiteral("/customers/{id}/detail"), [&server](const StandinRequest &request) {
        const auto id = customerIdOf(request);
        if (!id || !server.collection(QStringLiteral("customers")).find(*id))
            return StandinResponse::message(404, QStringLiteral("Client introuvable."));
        return StandinResponse::json(200, detailOf(server, *id));
    });
    server.addRoute("GET", QStringLiteral("/customers/listing"), [&server](const StandinRequest &request) {
        const qint64 year = request.queryValue(QStringLiteral("year")).toLongLong();
        if (const Json *stored = server.collection(QStringLiteral("customer-listings")).find(year))
            return StandinResponse::json(200, *stored);
        return StandinResponse::json(200, Json{{"year", year}, {"national", emptySection()}, {"intracom", emptySection()}});
    });
    server.addRoute("POST", QStringLiteral("/customers/listing/export-email"), [&server](const StandinRequest &request) {
        const Json body = request.jsonObject();
        const std::string type = textIn(body, "type");
        if (type != "national" && type != "intracom")
            return StandinResponse::json(200, Json{{"success", false}, {"message", "Type de listing inconnu."}});
        const Json *user = server.user(request.userId);
        const Json recipient = user ? user->value("email", Json("")) : Json("");
        return StandinResponse::json(200, Json{{"success", true}, {"message", "Listing envoyé."}, {"recipient", recipient}});
    });
}

void standinSeedCustomerPages(StandinServer &server)
{
    StandinCollection &customers = server.collection(QStringLiteral("customers"));
    Json intra = Json::object();
    intra["id"] = 11;
    intra["first_name"] = "Daan";
    intra["last_name"] = "de Vries";
    intra["company"] = "Van Dijk Installaties BV";
    intra["display_name"] = "Van Dijk Installaties BV";
    intra["company_identification"] = "NL853746291B01";
    intra["email"] = "inkoop@vandijk-installaties.nl";
    intra["phone"] = "+31 20 624 18 90";
    intra["address"] = "Keizersgracht 112";
    intra["postal_code"] = "1015 CW";
    intra["city"] = "Amsterdam";
    intra["country_id"] = 150;
    intra["country"] = Json{{"id", 150}, {"name", "Pays-Bas"}, {"code", "NL"}, {"iso_code", "NL"}};
    intra["language_id"] = 2;
    intra["customer_code"] = "C0011";
    intra["is_individual"] = false;
    intra["is_intracom"] = true;
    intra["is_archived"] = false;
    intra["vat_regime"] = "normal";
    intra["vat_reason_id"] = 3;
    intra["vat_reason_label"] = "Intracommunautaire";
    intra["peppol_enabled"] = false;
    intra["notify_email"] = true;
    intra["notify_sms"] = 0;
    intra["created_at"] = "2025-06-02T09:00:00.000000Z";
    customers.insert(intra);

    // Payments of the first customer's invoices, as the ledger lists them.
    StandinCollection &ledger = server.collection(QStringLiteral("transactions"));
    if (server.hasCollection(QStringLiteral("documents"))) {
        qint64 next = 500;
        for (const Json &doc : server.collection(QStringLiteral("documents")).records()) {
            const double paid = numberIn(doc, "total_paid");
            if (paid <= 0)
                continue;
            Json row = Json::object();
            row["id"] = ++next;
            row["date"] = doc.value("date", Json());
            row["amount_paid"] = paid;
            row["cash_direction"] = "in";
            row["payment_type_id"] = 2;
            row["payment_type"] = Json{{"id", 2}, {"name", "Virement bancaire"}, {"slug", "bank_transfer"}};
            row["reason"] = "Paiement " + textIn(doc, "document_number");
            row["status"] = "reconciled";
            row["document_id"] = doc.value("id", qint64(0));
            row["document_number"] = doc.value("document_number", Json());
            row["customer_id"] = doc.value("customer_id", qint64(0));
            ledger.insert(row);
        }
    }

    // The languages the customer page names (the generic collection serves them).
    if (!server.hasCollection(QStringLiteral("languages"))) {
        StandinCollection &languages = server.collection(QStringLiteral("languages"));
        languages.insert(Json{{"id", 1}, {"name", "Français"}, {"code", "fr"}});
        languages.insert(Json{{"id", 2}, {"name", "Nederlands"}, {"code", "nl"}});
        languages.insert(Json{{"id", 3}, {"name", "English"}, {"code", "en"}});
        languages.insert(Json{{"id", 4}, {"name", "Deutsch"}, {"code", "de"}});
    }

    StandinCollection &listings = server.collection(QStringLiteral("customer-listings"));
    listings.clear();
    const int year = QDate::currentDate().year();
    listings.insert(seededListing(server, year));
    listings.insert(seededListing(server, year - 1));
}

} // namespace pv
