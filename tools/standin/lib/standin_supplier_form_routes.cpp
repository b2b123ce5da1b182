#include "standin_supplier_form_routes.h"

#include "standin_customer_form_routes.h"
#include "standin_server.h"

namespace pv {
namespace {

QString supplierFieldText(const Json &body, const char *key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

std::optional<qint64> supplierIdParam(const StandinRequest &request)
{
    bool ok = false;
    const qint64 id = request.param(QStringLiteral("id")).toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

QString supplierVat(const Json &record)
{
    const QString vat = supplierFieldText(record, "vat_number");
    return vat.isEmpty() ? supplierFieldText(record, "company_identification") : vat;
}

Json supplierVerdict(const QString &vat)
{
    const StandinKnownCompany *known = standinKnownCompany(vat);
    Json v = Json::object();
    v["activity_status"] = known ? "active" : "unknown";
    v["vies_valid"] = known != nullptr;
    v["peppol_registered"] = known ? Json(known->peppol) : Json();
    v["checked_at"] = "2026-01-15T09:00:00.000000Z";
    v["official_name"] = known ? Json(std::string(known->name)) : Json();
    return v;
}

std::optional<Json> supplierEnterprise(qint64 id, const QString &vat)
{
    const StandinKnownCompany *known = standinKnownCompany(vat);
    if (!known)
        return std::nullopt;
    return Json{{"id", 700 + id}, {"name", std::string(known->name)}, {"vat_number", std::string(known->vat)}};
}

Json supplierFull(const Json &record)
{
    Json out = record;
    const QString vat = supplierVat(record);
    const qint64 id = record.value("id", qint64(0));
    if (!vat.isEmpty() && !out.contains("verdict"))
        out["verdict"] = supplierVerdict(vat);
    if (!out.contains("enterprise_card") && !out.value("enterprise_unlinked", false))
        if (auto card = supplierEnterprise(id, vat))
            out["enterprise_card"] = *card;
    return out;
}

// Keys the server knows under two names are stored under both, as it answers them.
QString supplierCompanyOf(const Json &body)
{
    const QString company = supplierFieldText(body, "company").trimmed();
    return company.isEmpty() ? supplierFieldText(body, "name").trimmed() : company;
}

// Only the keys the body carries change (a flat update may be partial).
Json supplierStored(const Json &body)
{
    Json stored = body;
    const QString company = supplierCompanyOf(body);
    if (!company.isEmpty()) {
        stored["company"] = company.toStdString();
        stored["name"] = company.toStdString();
        stored["display_name"] = company.toStdString();
    }
    if (body.contains("vat_number") || body.contains("company_identification")) {
        const QString vat = supplierVat(body);
        stored["vat_number"] = vat.toStdString();
        stored["company_identification"] = vat.toStdString();
    }
    if (body.contains("contact_personne") || body.contains("contact_person")) {
        QString contact = supplierFieldText(body, "contact_personne");
        if (contact.isEmpty())
            contact = supplierFieldText(body, "contact_person");
        stored["contact_person"] = contact.toStdString();
        stored["contact_personne"] = contact.toStdString();
    }
    if (body.contains("is_archived"))
        stored["archived"] = body.value("is_archived", false) ? 1 : 0;
    return stored;
}

// The server's validation: a name (company, or the older "name") when
// creating or when the body carries one, a well-formed e-mail when one is given.
std::optional<StandinResponse> refuseSupplier(const Json &body, bool creating = true)
{
    Json errors = Json::object();
    if ((creating || body.contains("company") || body.contains("name")) && supplierCompanyOf(body).isEmpty())
        errors["company"] = Json::array({"Le nom de l'entreprise est obligatoire."});
    const QString email = supplierFieldText(body, "email").trimmed();
    if (!email.isEmpty() && (!email.contains(QLatin1Char('@')) || email.endsWith(QLatin1Char('@'))))
        errors["email"] = Json::array({"L'adresse e-mail n'est pas valide."});
    if (errors.empty())
        return std::nullopt;
    return StandinResponse::json(422, Json{{"success", false}, {"message", "Les données fournies sont invalides."}, {"errors", errors}});
}

StandinResponse supplierNotFound() { return StandinResponse::message(404, QStringLiteral("Fournisseur introuvable.")); }

} // namespace

void standinAddSupplierFormMeta(Json &meta)
{
    meta["categories"] = Json::array({Json{{"id", 1}, {"name", "Matériaux"}},
                                      Json{{"id", 2}, {"name", "Bois"}, {"parent_id", 1}},
                                      Json{{"id", 3}, {"name", "Quincaillerie"}, {"parent_id", 1}},
                                      Json{{"id", 4}, {"name", "Services"}}});
    meta["payment_types"] = Json::array({Json{{"id", 1}, {"name", "Espèces"}}, Json{{"id", 2}, {"name", "Virement"}},
                                         Json{{"id", 3}, {"name", "Domiciliation"}}, Json{{"id", 4}, {"name", "Carte bancaire"}}});
    meta["bank_accounts"] = Json::array({Json{{"id", 5}, {"label", "Belfius"}, {"iban", "BE68 5390 0754 7034"}},
                                         Json{{"id", 7}, {"label", "ING"}, {"iban", "BE43 0689 9999 9501"}}});
    meta["bank_cards"] = Json::array({Json{{"id", 1}, {"label", "Visa Business"}, {"last_four", "4242"}},
                                      Json{{"id", 2}, {"label", "Carte carburant"}}});
    meta["purchase_categories"] = Json::array({Json{{"id", 10}, {"name", "Achats de marchandises"}},
                                               Json{{"id", 11}, {"name", "Bois et panneaux"}, {"parent_id", 10}},
                                               Json{{"id", 12}, {"name", "Frais généraux"}},
                                               Json{{"id", 13}, {"name", "Énergie"}, {"parent_id", 12}}});
    meta["accounting_codes"] = Json::array({Json{{"id", 1}, {"code", "604000"}, {"label", "Achats de marchandises"}},
                                            Json{{"id", 2}, {"code", "610000"}, {"label", "Loyers et charges"}},
                                            Json{{"id", 3}, {"label", "Divers"}}});
}

void standinInstallSupplierFormRoutes(StandinServer &server)
{
    StandinServer *s = &server;
    auto suppliers = [s]() -> StandinCollection & { return s->collection(QStringLiteral("suppliers")); };

    // The ledger read by party: a party's transactions are those that name it.
    // The collections' own list ignores a filter no record carries, which
    // would hand a party every transaction of the company.
    server.addRoute("GET", QStringLiteral("/transactions"), [s](const StandinRequest &request) {
        const StandinCollection &ledger = s->collection(QStringLiteral("transactions"));
        std::optional<std::pair<std::string, QString>> party;
        for (const char *key : {"supplier_id", "customer_id"}) {
            const QString wanted = request.queryValue(QString::fromLatin1(key));
            if (!wanted.isEmpty())
                party = std::make_pair(std::string(key), wanted);
        }
        if (!party)
            return StandinServer::listPage(ledger, request);
        StandinCollection named(QStringLiteral("transactions"));
        for (const Json &row : ledger.records()) {
            const auto it = row.find(party->first);
            if (it == row.end())
                continue;
            const QString value = it->is_number_integer() ? QString::number(it->get<qint64>())
                                  : it->is_string()       ? QString::fromStdString(it->get<std::string>())
                                                          : QString();
            if (value == party->second)
                named.insert(row);
        }
        return StandinServer::listPage(named, request);
    });

    server.addRoute("GET", QStringLiteral("/suppliers/{id}/full"), [suppliers](const StandinRequest &request) {
        const auto id = supplierIdParam(request);
        const Json *record = id ? suppliers().find(*id) : nullptr;
        if (!record)
            return supplierNotFound();
        return StandinResponse::json(200, Json{{"data", supplierFull(*record)}});
    });
    server.addRoute("POST", QStringLiteral("/suppliers/full"), [suppliers](const StandinRequest &request) {
        const Json body = request.jsonObject();
        if (auto refusal = refuseSupplier(body))
            return *refusal;
        Json stored = supplierStored(body);
        stored["created_at"] = "2026-01-15T09:00:00.000000Z";
        Json record = suppliers().create(stored);
        const qint64 id = record.value("id", qint64(0));
        record = *suppliers().update(id, Json{{"supplier_code", QStringLiteral("F-%1").arg(id, 3, 10, QLatin1Char('0')).toStdString()},
                                              {"token", "supp-" + std::to_string(id)}});
        return StandinResponse::json(201, Json{{"success", true}, {"message", "Fournisseur créé."}, {"data", supplierFull(record)}});
    });
    server.addRoute("PUT", QStringLiteral("/suppliers/{id}/full"), [suppliers](const StandinRequest &request) {
        const auto id = supplierIdParam(request);
        if (!id || !suppliers().find(*id))
            return supplierNotFound();
        const Json body = request.jsonObject();
        if (auto refusal = refuseSupplier(body))
            return *refusal;
        Json changes = supplierStored(body);
        changes["updated_at"] = "2026-01-15T09:00:00.000000Z";
        return StandinResponse::json(200, Json{{"success", true}, {"message", "Fournisseur mis à jour."},
                                               {"data", supplierFull(*suppliers().update(*id, changes))}});
    });

    // The flat writes, as older servers take them.
    server.addRoute("POST", QStringLiteral("/suppliers"), [suppliers](const StandinRequest &request) {
        const Json body = request.jsonObject();
        if (auto refusal = refuseSupplier(body))
            return *refusal;
        const Json record = suppliers().create(supplierStored(body));
        return StandinResponse::json(201, Json{{"success", true}, {"message", "Fournisseur créé."}, {"data", record}});
    });
    server.addRoute("PUT", QStringLiteral("/suppliers/{id}"), [suppliers](const StandinRequest &request) {
        const auto id = supplierIdParam(request);
        if (!id || !suppliers().find(*id))
            return supplierNotFound();
        const Json body = request.jsonObject();
        if (auto refusal = refuseSupplier(body, false))
            return *refusal;
        return StandinResponse::json(200, Json{{"success", true}, {"message", "Fournisseur mis à jour."},
                                               {"data", *suppliers().update(*id, supplierStored(body))}});
    });

    server.addRoute("POST", QStringLiteral("/suppliers/{id}/avatar"), [suppliers](const StandinRequest &request) {
        const auto id = supplierIdParam(request);
        if (!id || !suppliers().find(*id))
            return supplierNotFound();
        const StandinPart *part = request.part(QStringLiteral("profile_image"));
        if (!part || part->body.isEmpty())
            return StandinResponse::json(422, Json{{"message", "Image manquante."},
                                                   {"errors", Json{{"profile_image", Json::array({"Choisissez une image."})}}}});
        const std::string url = "/storage/avatars/supplier-" + std::to_string(*id) + ".webp";
        suppliers().update(*id, Json{{"avatar_url", url}});
        return StandinResponse::json(200, Json{{"success", true}, {"url", url}});
    });
    server.addRoute("DELETE", QStringLiteral("/suppliers/{id}/avatar"), [suppliers](const StandinRequest &request) {
        const auto id = supplierIdParam(request);
        if (!id || !suppliers().find(*id))
            return supplierNotFound();
        suppliers().update(*id, Json{{"avatar_url", nullptr}});
        return StandinResponse::json(200, Json{{"success", true}});
    });

    server.addRoute("POST", QStringLiteral("/suppliers/{id}/verify-status"), [s, suppliers](const StandinRequest &request) {
        const auto id = supplierIdParam(request);
        const Json *record = id ? suppliers().find(*id) : nullptr;
        if (!record)
            return supplierNotFound();
        const Json verdict = supplierVerdict(supplierVat(*record));
        s->collection(QStringLiteral("supplier-verification-logs"))
            .create(Json{{"supplier_id", *id}, {"trigger", "manual"}, {"at", "2026-01-15T09:00:00.000000Z"},
                         {"vies_valid", verdict["vies_valid"]}, {"registry_active", verdict["activity_status"] == "active"},
                         {"peppol_registered", verdict["peppol_registered"]}});
        return StandinResponse::json(200, Json{{"success", true}, {"verdict", verdict}});
    });
    server.addRoute("GET", QStringLiteral("/suppliers/{id}/verification-logs"), [s](const StandinRequest &request) {
        const auto id = supplierIdParam(request);
        Json rows = Json::array();
        for (const Json &row : s->collection(QStringLiteral("supplier-verification-logs")).records())
            if (id && row.value("supplier_id", qint64(0)) == *id)
                rows.insert(rows.begin(), row);
        return StandinResponse::json(200, Json{{"data", rows}});
    });
    for (const bool relink : {true, false}) {
        server.addRoute("POST", relink ? QStringLiteral("/suppliers/{id}/relink-enterprise") : QStringLiteral("/suppliers/{id}/unlink-enterprise"),
                        [suppliers, relink](const StandinRequest &request) {
                            const auto id = supplierIdParam(request);
                            const Json *record = id ? suppliers().find(*id) : nullptr;
                            if (!record)
                                return supplierNotFound();
                            const QString vat = supplierVat(*record);
                            const auto card = supplierEnterprise(*id, vat);
                            if (relink && !card)
                                return StandinResponse::failure(422, QStringLiteral("Aucune entreprise trouvée pour ce numéro."));
                            suppliers().update(*id, Json{{"enterprise_unlinked", !relink}});
                            Json answer = Json{{"success", true}};
                            answer["enterprise"] = relink ? *card : Json();
                            answer["verdict"] = relink ? supplierVerdict(vat) : Json();
                            return StandinResponse::json(200, answer);
                        });
    }
}

} // namespace pv
