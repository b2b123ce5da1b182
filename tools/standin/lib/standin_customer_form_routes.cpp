#include "standin_customer_form_routes.h"

#include "standin_server.h"
#include "standin_supplier_form_routes.h"

#include <QRegularExpression>

namespace pv {
namespace {

// Fictitious companies; the Belgian numbers pass the modulo-97 check.
const StandinKnownCompany kKnown[] = {
    {"BE0411111140", "Atelier Vandamme SRL", "Rue de la Station 12", "5000", "Namur", "BE", true},
    {"BE0422222291", "Brasserie du Sablon SA", "Place du Sablon 8", "1000", "Bruxelles", "BE", true},
    {"BE0433333345", "Studio Claes BV", "Meir 44", "2000", "Antwerpen", "BE", false},
    {"BE0444444496", "Transports Gillet SRL", "Rue du Port 3", "4020", "Liège", "BE", true},
    {"BE0712345630", "Boulangerie Dubois SRL", "Rue Haute 45", "1000", "Bruxelles", "BE", true},
    {"BE0812345603", "Garage Peeters BV", "Kerkstraat 12", "2000", "Antwerpen", "BE", true},
    {"BE0523456738", "Café Le Central SRL", "Place du Marché 3", "4000", "Liège", "BE", false},
    {"BE0634567862", "Bureau d'architecture Jacobs SComm", "Chaussée de Charleroi 88", "6000", "Charleroi", "BE", true},
    {"FR40123456824", "Menuiseries Lefèvre SAS", "12 rue des Tanneurs", "59000", "Lille", "FR", false},
    {"NL123456789B01", "Houtbouw Jansen BV", "Dorpsstraat 5", "5611", "Eindhoven", "NL", true},
};

constexpr qint64 kBelgium = 21;

QString normalisedVat(const QString &text)
{
    static const QRegularExpression outside(QStringLiteral("[^A-Za-z0-9]"));
    return QString(text).remove(outside).toUpper();
}

std::string str(const char *text) { return std::string(text); }

QString textOf(const Json &body, const char *key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

std::optional<qint64> idOf(const StandinRequest &request)
{
    bool ok = false;
    const qint64 id = request.param(QStringLiteral("id")).toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

Json verdictFor(const QString &vat)
{
    const StandinKnownCompany *known = standinKnownCompany(vat);
    Json v = Json::object();
    v["activity_status"] = known ? "active" : "unknown";
    v["registry_status_label"] = known ? Json("Actif") : Json();
    v["vies_valid"] = known != nullptr;
    v["vies_checked_at"] = "2026-01-15T09:00:00.000000Z";
    v["peppol_registered"] = known ? Json(known->peppol) : Json();
    v["checked_at"] = "2026-01-15T09:00:00.000000Z";
    v["fresh"] = true;
    v["official_name"] = known ? Json(str(known->name)) : Json();
    if (known && known->peppol)
        v["peppol"] = Json{{"identifier", "0208:" + normalisedVat(vat).mid(2).toStdString()}, {"registered", true}};
    v["retainment_applicable"] = known && QByteArray(known->countryCode) == "BE";
    if (known && QByteArray(known->countryCode) == "BE")
        v["retainment"] = Json{{"status", "noObligation"}, {"expires_at", "2026-12-31T00:00:00.000000Z"}};
    return v;
}

Json countries(StandinServer &server)
{
    StandinCollection &list = server.collection(QStringLiteral("countries"));
    if (list.size() == 0) {
        list.insert(Json{{"id", kBelgium}, {"name", "Belgique"}, {"code", "BE"}, {"iso_code", "BE"}});
        list.insert(Json{{"id", 75}, {"name", "France"}, {"code", "FR"}, {"iso_code", "FR"}});
        list.insert(Json{{"id", 150}, {"name", "Pays-Bas"}, {"code", "NL"}, {"iso_code", "NL"}});
    }
    Json rows = Json::array();
    for (const Json &row : list.records())
        rows.push_back(row);
    bool hasSwiss = false;
    for (const Json &row : rows)
        hasSwiss = hasSwiss || row.value("code", std::string()) == "CH";
    if (!hasSwiss)
        rows.push_back(Json{{"id", 41}, {"name", "Suisse"}, {"code", "CH"}, {"iso_code", "CH"}});
    return rows;
}

Json rowsOf(StandinServer &server, const char *name)
{
    Json rows = Json::array();
    for (const Json &row : server.collection(QString::fromLatin1(name)).records())
        rows.push_back(row);
    return rows;
}

Json formMeta(StandinServer &server)
{
    Json meta = Json::object();
    meta["shop"] = Json{{"id", 1}, {"country_id", kBelgium}, {"country_code", "BE"}};
    meta["eu_countries"] = Json::array({"BE", "FR", "NL", "DE", "LU", "IT", "ES", "AT", "IE", "PT"});
    meta["has_company_search"] = true;
    meta["countries"] = countries(server);
    meta["languages"] = Json::array({Json{{"id", 1}, {"name", "Français"}, {"code", "fr"}},
                                     Json{{"id", 2}, {"name", "Nederlands"}, {"code", "nl"}},
                                     Json{{"id", 3}, {"name", "English"}, {"code", "en"}},
                                     Json{{"id", 4}, {"name", "Deutsch"}, {"code", "de"}}});
    meta["vat_reasons"] = rowsOf(server, "vat-reasons");
    meta["vat_exemption_articles"] = Json::array(
        {Json{{"id", 1}, {"code", "art39"}, {"article", "Art. 39 CTVA"}, {"label", "Exportation"},
              {"mention", "Exonération de TVA – article 39 du Code de la TVA"}},
         Json{{"id", 2}, {"code", "art44"}, {"article", "Art. 44 CTVA"}, {"label", "Prestations exemptées"},
              {"mention", "Exemption de TVA – article 44 du Code de la TVA"}}});
    meta["customer_groups"] = rowsOf(server, "customer-groups");
    meta["customer_statuses"] = Json::array({Json{{"id", 1}, {"label", "Prospect"}, {"slug", "prospect"}},
                                             Json{{"id", 2}, {"label", "Client actif"}, {"slug", "active"}},
                                             Json{{"id", 3}, {"label", "Intracommunautaire"}, {"slug", "intra-community"}}});
    meta["sms_enabled"] = true;
    return meta;
}

QString defaultOf(const Json &list, const char *key)
{
    if (!list.is_array() || list.empty())
        return {};
    for (const Json &row : list)
        if (row.is_object() && row.value("is_default", false))
            return textOf(row, key);
    return textOf(list.front(), key);
}

// Refuses unusable rows the way the server does: "contacts_email.{i}.value".
std::optional<StandinResponse> refuseContacts(const Json &body)
{
    Json errors = Json::object();
    const auto emails = body.find("emails");
    if (emails != body.end() && emails->is_array()) {
        for (size_t i = 0; i < emails->size(); ++i) {
            const QString email = textOf((*emails)[i], "email");
            if (!email.contains(QLatin1Char('@')) || email.startsWith(QLatin1Char('@')) || email.endsWith(QLatin1Char('@')))
                errors["contacts_email." + std::to_string(i) + ".value"] = Json::array({"L'adresse e-mail n'est pas valide."});
        }
    }
    if (errors.empty())
        return std::nullopt;
    Json answer = Json{{"success", false}, {"message", "Les données fournies sont invalides."}, {"errors", errors}};
    return StandinResponse::json(422, answer);
}

Json fullRecord(const Json &record)
{
    Json out = record;
    const QString vat = textOf(record, "company_identification");
    if (!out.contains("emails") || !out["emails"].is_array() || out["emails"].empty()) {
        const QString email = textOf(record, "email");
        out["emails"] = email.isEmpty() ? Json::array()
                                        : Json::array({Json{{"email", email.toStdString()}, {"is_default", true}, {"receives_email", true}}});
    }
    if (!out.contains("phones") || !out["phones"].is_array() || out["phones"].empty()) {
        const QString phone = textOf(record, "phone");
        out["phones"] = phone.isEmpty() ? Json::array()
                                        : Json::array({Json{{"phone", phone.toStdString()}, {"is_default", true}, {"receives_sms", false}}});
    }
    if (!out.contains("verdict") && !vat.isEmpty() && !record.value("is_individual", false))
        out["verdict"] = verdictFor(vat);
    if (!out.contains("enterprise_card") && !out.value("enterprise_unlinked", false)) {
        if (const StandinKnownCompany *known = standinKnownCompany(vat))
            out["enterprise_card"] = Json{{"id", 900 + record.value("id", qint64(0))}, {"name", str(known->name)},
                                          {"vat_number", str(known->vat)}};
    }
    if (!out.contains("portal"))
        out["portal"] = Json{{"enabled", false}};
    return out;
}

Json fromFullBody(const Json &body)
{
    Json stored = body;
    const QString email = defaultOf(body.value("emails", Json::array()), "email");
    const QString phone = defaultOf(body.value("phones", Json::array()), "phone");
    stored["email"] = email.isEmpty() ? Json() : Json(email.toStdString());
    stored["phone"] = phone.isEmpty() ? Json() : Json(phone.toStdString());
    const bool individual = body.value("is_individual", false);
    const QString person = (textOf(body, "first_name") + QLatin1Char(' ') + textOf(body, "last_name")).trimmed();
    const QString company = textOf(body, "company").trimmed();
    stored["display_name"] = (individual || company.isEmpty() ? person : company).toStdString();
    return stored;
}

bool hasName(const Json &body)
{
    for (const char *key : {"first_name", "last_name", "company", "name"})
        if (!textOf(body, key).trimmed().isEmpty())
            return true;
    return false;
}

StandinResponse saved(int status, const char *message, const Json &record)
{
    return StandinResponse::json(status, Json{{"success", true}, {"message", message}, {"data", fullRecord(record)}});
}

} // namespace

const StandinKnownCompany *standinKnownCompany(const QString &vat)
{
    const QString wanted = normalisedVat(vat);
    for (const StandinKnownCompany &company : kKnown)
        if (wanted == QLatin1String(company.vat))
            return &company;
    return nullptr;
}

QStringList standinTourVatNumbers()
{
    return {QStringLiteral("BE0411111140"), QStringLiteral("BE0422222291"), QStringLiteral("BE0433333345"),
            QStringLiteral("BE0444444496")};
}

void installCustomerFormRoutes(StandinServer &server)
{
    StandinServer *s = &server;
    auto customers = [s]() -> StandinCollection & { return s->collection(QStringLiteral("customers")); };

    server.addRoute("GET", QStringLiteral("/parties/form-meta"),
                    [s](const StandinRequest &request) {
                        Json meta = formMeta(*s);
                        if (request.queryValue(QStringLiteral("kind")) == QLatin1String("supplier"))
                            standinAddSupplierFormMeta(meta);
                        return StandinResponse::json(200, Json{{"data", meta}});
                    });

    server.addRoute("GET", QStringLiteral("/customers/{id}/full"), [customers](const StandinRequest &request) {
        const auto id = idOf(request);
        const Json *record = id ? customers().find(*id) : nullptr;
        if (!record)
            return StandinResponse::message(404, QStringLiteral("Client introuvable."));
        return StandinResponse::json(200, Json{{"data", fullRecord(*record)}});
    });
    server.addRoute("POST", QStringLiteral("/customers/full"), [customers](const StandinRequest &request) {
        const Json body = request.jsonObject();
        if (!hasName(body))
            return StandinResponse::failure(422, QStringLiteral("Le nom ou l'entreprise du client est obligatoire."));
        if (auto refusal = refuseContacts(body))
            return *refusal;
        Json stored = fromFullBody(body);
        stored["created_at"] = "2026-01-15T09:00:00.000000Z";
        Json record = customers().create(stored);
        const qint64 id = record.value("id", qint64(0));
        record = *customers().update(id, Json{{"customer_code", QStringLiteral("C%1").arg(id, 4, 10, QLatin1Char('0')).toStdString()},
                                              {"token", "cust-" + std::to_string(id)}});
        return saved(201, "Client créé.", record);
    });
    server.addRoute("PUT", QStringLiteral("/customers/{id}/full"), [customers](const StandinRequest &request) {
        const auto id = idOf(request);
        if (!id || !customers().find(*id))
            return StandinResponse::message(404, QStringLiteral("Client introuvable."));
        const Json body = request.jsonObject();
        if (!hasName(body))
            return StandinResponse::failure(422, QStringLiteral("Le nom ou l'entreprise du client est obligatoire."));
        if (auto refusal = refuseContacts(body))
            return *refusal;
        Json changes = fromFullBody(body);
        changes["updated_at"] = "2026-01-15T09:00:00.000000Z";
        return saved(200, "Client mis à jour.", *customers().update(*id, changes));
    });

    server.addRoute("POST", QStringLiteral("/customers/{id}/avatar"), [customers](const StandinRequest &request) {
        const auto id = idOf(request);
        if (!id || !customers().find(*id))
            return StandinResponse::message(404, QStringLiteral("Client introuvable."));
        const StandinPart *part = request.part(QStringLiteral("profile_image"));
        if (!part || part->body.isEmpty())
            return StandinResponse::json(422, Json{{"message", "Image manquante."},
                                                   {"errors", Json{{"profile_image", Json::array({"Choisissez une image."})}}}});
        const std::string url = "/storage/avatars/customer-" + std::to_string(*id) + ".webp";
        customers().update(*id, Json{{"avatar_url", url}});
        return StandinResponse::json(200, Json{{"success", true}, {"url", url}});
    });
    server.addRoute("DELETE", QStringLiteral("/customers/{id}/avatar"), [customers](const StandinRequest &request) {
        const auto id = idOf(request);
        if (!id || !customers().find(*id))
            return StandinResponse::message(404, QStringLiteral("Client introuvable."));
        customers().update(*id, Json{{"avatar_url", nullptr}});
        return StandinResponse::json(200, Json{{"success", true}});
    });
    server.addRoute("POST", QStringLiteral("/customers/{id}/generate-password"), [customers](const StandinRequest &request) {
        const auto id = idOf(request);
        const Json *record = id ? customers().find(*id) : nullptr;
        if (!record)
            return StandinResponse::message(404, QStringLiteral("Client introuvable."));
        if (textOf(*record, "email").isEmpty())
            return StandinResponse::json(200, Json{{"success", false}, {"message", "Aucun e-mail par défaut."}});
        return StandinResponse::json(200, Json{{"success", true}, {"message", "Mot de passe envoyé."}});
    });

    server.addRoute("POST", QStringLiteral("/customers/{id}/verify-status"), [s, customers](const StandinRequest &request) {
        const auto id = idOf(request);
        const Json *record = id ? customers().find(*id) : nullptr;
        if (!record)
            return StandinResponse::message(404, QStringLiteral("Client introuvable."));
        const QString vat = textOf(*record, "company_identification");
        const Json verdict = verdictFor(vat);
        s->collection(QStringLiteral("verification-logs"))
            .create(Json{{"customer_id", *id}, {"trigger", "manual"}, {"at", "2026-01-15T09:00:00.000000Z"},
                         {"vies_valid", verdict["vies_valid"]}, {"registry_active", verdict["activity_status"] == "active"},
                         {"peppol_registered", verdict["peppol_registered"]}});
        return StandinResponse::json(200, Json{{"success", true}, {"verdict", verdict}});
    });
    server.addRoute("GET", QStringLiteral("/customers/{id}/verification-logs"), [s](const StandinRequest &request) {
        const auto id = idOf(request);
        Json rows = Json::array();
        for (const Json &row : s->collection(QStringLiteral("verification-logs")).records())
            if (id && row.value("customer_id", qint64(0)) == *id)
                rows.insert(rows.begin(), row);
        return StandinResponse::json(200, Json{{"data", rows}});
    });
    for (const bool relink : {true, false}) {
        server.addRoute("POST", relink ? QStringLiteral("/customers/{id}/relink-enterprise") : QStringLiteral("/customers/{id}/unlink-enterprise"),
                        [customers, relink](const StandinRequest &request) {
                            const auto id = idOf(request);
                            const Json *record = id ? customers().find(*id) : nullptr;
                            if (!record)
                                return StandinResponse::message(404, QStringLiteral("Client introuvable."));
                            const QString vat = textOf(*record, "company_identification");
                            const StandinKnownCompany *known = standinKnownCompany(vat);
                            if (relink && !known)
                                return StandinResponse::failure(422, QStringLiteral("Aucune entreprise trouvée pour ce numéro."));
                            customers().update(*id, Json{{"enterprise_unlinked", !relink}});
                            Json answer = Json{{"success", true}};
                            answer["enterprise"] = relink ? Json{{"id", 900 + *id}, {"name", str(known->name)}, {"vat_number", str(known->vat)}}
                                                          : Json();
                            answer["verdict"] = relink ? verdictFor(vat) : Json();
                            return StandinResponse::json(200, answer);
                        });
    }

    server.addRoute("POST", QStringLiteral("/enterprise-check"), [](const StandinRequest &request) {
        return StandinResponse::json(200, Json{{"success", true}, {"verdict", verdictFor(textOf(request.jsonObject(), "vat"))}});
    });
    server.addRoute("GET", QStringLiteral("/parties/registry-lookup"), [](const StandinRequest &request) {
        const QString vat = request.queryValue(QStringLiteral("vat"));
        const StandinKnownCompany *known = standinKnownCompany(vat);
        if (!known || QByteArray(known->countryCode) != "BE")
            return StandinResponse::json(404, Json{{"success", false}, {"found", false}, {"message", "Entreprise introuvable."}});
        Json company = Json{{"name", str(known->name)}, {"vat_number", str(known->vat)}, {"address", str(known->street)},
                            {"postal_code", str(known->postalCode)}, {"city", str(known->city)}, {"country_code", "BE"},
                            {"country_id", kBelgium}, {"legal_form", "Société à responsabilité limitée"},
                            {"status", "Actif"}, {"status_code", "AC"}, {"start_date", "12/03/2011"}};
        if (known->peppol)
            company["peppol"] = Json{{"id", "0208:" + normalisedVat(vat).mid(2).toStdString()}, {"active", true}};
        return StandinResponse::json(200, Json{{"success", true}, {"found", true}, {"company", company}});
    });
    server.addRoute("GET", QStringLiteral("/parties/peppol-lookup"), [](const StandinRequest &request) {
        const QString vat = normalisedVat(request.queryValue(QStringLiteral("vat")));
        const StandinKnownCompany *known = standinKnownCompany(vat);
        Json ids = Json::array();
        if (known && known->peppol)
            ids.push_back("0208:" + vat.mid(2).toStdString());
        return StandinResponse::json(200, Json{{"success", true}, {"ids", ids}});
    });
}

} // namespace pv
