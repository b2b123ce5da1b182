#include "standin_account_routes.h"
#include "standin_customer_form_routes.h"
#include "standin_server.h"

#include <QTimer>

namespace pv {

namespace {

Json ok(const Json &body)
{
    return body;
}

StandinResponse answer(const Json &body)
{
    return StandinResponse::json(200, ok(body));
}

QString textOf(const Json &body, const char *key)
{
    const auto it = body.find(key);
    if (it == body.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>());
}

// Answers after the delay scripted for `input`, at once otherwise.
void later(StandinServer *server, const QString &input, StandinResponse response, const StandinResponder &respond)
{
    const int delay = server->accounts().signup.delayMs.value(input, 0);
    if (delay <= 0)
        return respond(std::move(response));
    QTimer::singleShot(delay, server, [respond, response = std::move(response)]() mutable { respond(std::move(response)); });
}

Json legalForms()
{
    return Json::array({Json{{"id", 1}, {"code", "SRL"}, {"name", "Société à responsabilité limitée"}, {"countries", Json::array({22})}},
                        Json{{"id", 2}, {"code", "SA"}, {"name", "Société anonyme"}, {"countries", Json::array({22})}},
                        Json{{"id", 3}, {"code", "PP"}, {"name", "Personne physique"}, {"countries", "22, 75"}},
                        Json{{"id", 4}, {"code", "SC"}, {"name", "Société coopérative"}, {"countries", Json::array({22})}},
                        Json{{"id", 5}, {"code", "SAS"}, {"name", "Société par actions simplifiée"}, {"countries", Json::array({75})}}});
}

Json shopCategories()
{
    return Json::array({
        Json{{"id", 10}, {"name", "Beauté et bien-être"}, {"parent_id", nullptr},
             {"children", Json::array({Json{{"id", 11}, {"name", "Coiffure"}, {"parent_id", 10}},
                                       Json{{"id", 12}, {"name", "Esthétique"}, {"parent_id", 10}}})}},
        Json{{"id", 20}, {"name", "Construction"}, {"parent_id", nullptr},
             {"children", Json::array({Json{{"id", 21}, {"name", "Menuiserie"}, {"parent_id", 20}},
                                       Json{{"id", 22}, {"name", "Électricité"}, {"parent_id", 20}}})}},
        Json{{"id", 30}, {"name", "Conseil"}, {"parent_id", nullptr}, {"children", Json::array()}},
    });
}

Json enterpriseCounters()
{
    // Logos as the server writes them: a path on the web server with and
    // without its leading slash, and one that is not there.
    return Json::array({Json{{"id", 1}, {"slug", "acerta"}, {"name", "Guichet Acerta"}, {"city", "Bruxelles"},
                             {"logo", "storage/images/banks/kbc.svg"}},
                        Json{{"id", 2}, {"slug", "partena"}, {"name", "Guichet Partena"}, {"city", "Liège"},
                             {"logo", "/images/banks/belfius.png"}},
                        Json{{"id", 3}, {"slug", "xerius"}, {"name", "Guichet Xerius"}, {"city", "Anvers"},
                             {"logo", "images/banks/missing.png"}}});
}

// The register behind "/vies/check-vat": three well-known numbers whose
// address comes in each of the forms the real register uses.
Json viesAnswer(const QString &number)
{
    if (number == QLatin1String("BE0123456789"))
        return Json{{"valid", true},
                    {"name", "Menuiserie Lambert SRL"},
                    {"address_parsed", Json{{"street", "Rue de la Loi 16"}, {"postal_code", "1000"}, {"city", "Bruxelles"}}},
                    {"country_code", "BE"},
                    {"legal_form_id", 1},
                    {"legal_form_name", "SRL"}};
    if (number == QLatin1String("BE0987654321"))
        return Json{{"valid", true}, {"name", " Atelier Verbeke "}, {"address", "Kerkstraat 5\n9000 Gent"}, {"countryCode", "BE"}};
    if (number == QLatin1String("BE0555555555"))
        return Json{{"valid", true}, {"name", "Studio Noël"}, {"address", "Place Verte 3 4000 Liège"}};
    // The companies the party forms and tours check.
    if (const StandinKnownCompany *known = standinKnownCompany(number))
        return Json{{"valid", true},
                    {"name", known->name},
                    {"address", std::string(known->street) + "\n" + known->postalCode + " " + known->city},
                    {"countryCode", known->countryCode}};
    return Json{{"valid", false}};
}

QString vatOf(const StandinRequest &request)
{
    const Json body = request.jsonObject();
    QString number = textOf(body, "vat_number");
    if (number.isEmpty())
        number = textOf(body, "vat");
    return number.remove(u' ').toUpper();
}

void installChecks(StandinServer &server)
{
    StandinServer *self = &server;
    server.accounts().signup.registered.insert(QStringLiteral("BE0111111111"), QStringLiteral("Boulangerie Dupont"));
    server.addAsyncRoute("POST", QStringLiteral("/vies/check-vat-in-shops"),
                         [self](const StandinRequest &request, StandinResponder respond) {
                             const QString number = vatOf(request);
                             const auto &registered = self->accounts().signup.registered;
                             Json body{{"exists", registered.contains(number)}};
                             if (registered.contains(number))
                                 body["company_name"] = registered.value(number).toStdString();
                             later(self, number, StandinResponse::json(200, body), respond);
                         }, StandinAccess::Public);
    server.addAsyncRoute("POST", QStringLiteral("/vies/check-vat"),
                         [self](const StandinRequest &request, StandinResponder respond) {
                             const QString number = vatOf(request);
                             StandinResponse response = StandinResponse::json(200, viesAnswer(number));
                             // Two numbers stand for a refused and an unavailable register.
                             if (number == QLatin1String("BE0422422422"))
                                 response = StandinResponse::failure(422, QStringLiteral("Numéro de TVA invalide."));
                             else if (number == QLatin1String("BE0503503503"))
                                 response = StandinResponse::message(503, QStringLiteral("Service VIES indisponible."));
                             later(self, number, std::move(response), respond);
                         }, StandinAccess::Public);
    // The bank of an IBAN needs no account: the questionnaire asks before one exists.
    server.addAsyncRoute("GET", QStringLiteral("/bank-sync/detect-iban"),
                         [self](const StandinRequest &request, StandinResponder respond) {
                             const QString iban = request.queryValue(QStringLiteral("iban")).remove(u' ').toUpper();
                             Json body{{"success", true}, {"bank", nullptr}};
                             if (iban.startsWith(u"BE") && iban.size() == 16) {
                                 const QString code = iban.mid(4, 3);
                                 body["bank_code"] = code.toStdString();
                                 if (code == QLatin1String("001") || code == QLatin1String("271"))
                                     body["bank"] = Json{{"id", 1}, {"name", "BNP Paribas Fortis"}, {"bic", "GEBABEBB"}};
                                 else if (code == QLatin1String("734") || code == QLatin1String("735"))
                                     body["bank"] = Json{{"id", 2}, {"name", "KBC"}, {"bic", "KREDBEBB"}};
                                 else
                                     body["bank_name"] = "Banque belge";
                             }
                             later(self, iban, StandinResponse::json(200, body), respond);
                         }, StandinAccess::Public);
}

void installLists(StandinServer &server)
{
    server.addRoute("GET", QStringLiteral("/legal-forms"), [](const StandinRequest &) {
        return answer(Json{{"legal_forms", legalForms()}});
    }, StandinAccess::Public);
    server.addRoute("GET", QStringLiteral("/shop-categories"), [](const StandinRequest &) {
        return answer(Json{{"categories", shopCategories()}});
    }, StandinAccess::Public);
    server.addRoute("GET", QStringLiteral("/enterprise-counters"), [](const StandinRequest &) {
        return answer(Json{{"enterprise_counters", enterpriseCounters()}});
    }, StandinAccess::Public);
    server.addRoute("GET", QStringLiteral("/fiduciaries/search"), [](const StandinRequest &request) {
        const QString query = request.queryValue(QStringLiteral("q")).trimmed().toLower();
        const Json firms = Json::array({Json{{"id", 501}, {"name", "Fiduciaire Martin"}, {"city", "Namur"}, {"vat_number", "BE0444555666"}},
                                        Json{{"id", 502}, {"name", "Cabinet Peeters"}, {"city", "Leuven"}, {"vat_number", "BE0777888999"}},
                                        Json{{"id", 503}, {"name", "Fiduciaire du Centre"}, {"city", "Charleroi"}}});
        Json results = Json::array();
        for (const Json &firm : firms) {
            if (QString::fromStdString(firm["name"].get<std::string>()).toLower().contains(query))
                results.push_back(firm);
        }
        return answer(Json{{"results", results}});
    }, StandinAccess::Public);
}

void installShops(StandinServer &server)
{
    StandinServer *self = &server;
    auto nextId = std::make_shared<qint64>(9000);
    server.addRoute("POST", QStringLiteral("/shops"), [self, nextId](const StandinRequest &request) {
        int &failures = self->accounts().signup.shopFailures;
        if (failures > 0) {
            --failures;
            return StandinResponse::message(500, QStringLiteral("La création de l'entreprise a échoué."));
        }
        const Json body = request.jsonObject();
        if (textOf(body, "name").trimmed().isEmpty())
            return StandinResponse::failure(422, QStringLiteral("Le nom de l'entreprise est requis."));
        Json shop = Json::object();
        shop["id"] = ++*nextId;
        shop["name"] = body["name"];
        for (const char *key : {"email", "address", "postal_code", "city", "country_id", "legal_form_id"}) {
            if (body.contains(key))
                shop[key] = body[key];
        }
        if (Json *user = self->user(request.userId)) {
            if (!(*user)["shops"].is_array())
                (*user)["shops"] = Json::array();
            (*user)["shops"].push_back(shop);
            if ((*user)["current_shop_id"].is_null())
                (*user)["current_shop_id"] = shop["id"];
        }
        return StandinResponse::json(201, Json{{"success", true}, {"shop", shop}});
    });
    for (const char *action : {"link", "invite"}) {
        server.addRoute("POST", QStringLiteral("/shops/{id}/accounting/") + QLatin1String(action), [](const StandinRequest &) {
            return answer(Json{{"success", true}, {"message", "Comptable rattaché."}});
        });
    }
}

} // namespace

void installSignupRoutes(StandinServer &server)
{
    installLists(server);
    installChecks(server);
    installShops(server);
}

} // namespace pv
