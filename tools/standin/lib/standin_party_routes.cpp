#include "standin_party_routes.h"

#include "standin_server.h"

namespace pv {
namespace {

bool hasText(const Json &body, const char *key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() && !it->get<std::string>().empty();
}

StandinResponse ack(int status, const char *message, const Json &record)
{
    Json answer = Json::object();
    answer["success"] = true;
    answer["message"] = message;
    answer["id"] = record.value("id", qint64(0));
    answer["data"] = record;
    return StandinResponse::json(status, answer);
}

// The flat writes name the default contacts "default_email" and
// "default_phone"; the records keep them as "email" and "phone".
Json withSingleContacts(const Json &body)
{
    Json stored = body;
    if (hasText(body, "default_email"))
        stored["email"] = body["default_email"];
    if (hasText(body, "default_phone"))
        stored["phone"] = body["default_phone"];
    return stored;
}

std::optional<qint64> idOf(const StandinRequest &request)
{
    bool ok = false;
    const qint64 id = request.params.value(QStringLiteral("id")).toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

struct PartyKindRoutes
{
    const char *collection;
    std::initializer_list<const char *> nameKeys;
    const char *missingName;
    const char *created;
    const char *updated;
};

void addWrites(StandinServer &server, const PartyKindRoutes &kind)
{
    const QString collection = QString::fromLatin1(kind.collection);
    const std::vector<const char *> nameKeys(kind.nameKeys);
    const QString missingName = QString::fromUtf8(kind.missingName);
    const char *created = kind.created;
    const char *updated = kind.updated;
    server.addRoute("POST", QLatin1Char('/') + collection, [&server, collection, nameKeys, missingName, created](const StandinRequest &request) {
        if (!request.json || !request.json->is_object())
            return StandinResponse::failure(422, QStringLiteral("Le corps doit être un objet JSON."));
        bool hasName = false;
        for (const char *key : nameKeys)
            hasName = hasName || hasText(*request.json, key);
        if (!hasName)
            return StandinResponse::failure(422, missingName);
        return ack(201, created, server.collection(collection).create(withSingleContacts(*request.json)));
    });
    server.addRoute("PUT", QLatin1Char('/') + collection + QStringLiteral("/{id}"), [&server, collection, updated](const StandinRequest &request) {
        if (!request.json || !request.json->is_object())
            return StandinResponse::failure(422, QStringLiteral("Le corps doit être un objet JSON."));
        const auto id = idOf(request);
        const auto record = id ? server.collection(collection).update(*id, withSingleContacts(*request.json)) : std::nullopt;
        if (!record)
            return StandinResponse::message(404, QStringLiteral("Ressource introuvable."));
        return ack(200, updated, *record);
    });
}

} // namespace

void installPartyRoutes(StandinServer &server)
{
    addWrites(server, {"customers", {"first_name", "last_name", "company", "name"}, "Le nom ou l'entreprise du client est obligatoire.",
                       "Client créé.", "Client mis à jour."});
    addWrites(server, {"suppliers", {"company", "name"}, "Le nom de l'entreprise est obligatoire.", "Fournisseur créé.",
                       "Fournisseur mis à jour."});

    StandinCollection &reasons = server.collection(QStringLiteral("vat-reasons"));
    if (reasons.size() == 0) {
        reasons.insert(Json{{"id", 1}, {"code", "vat_applicable"}, {"label", "TVA applicable"}, {"tax_included", true}});
        reasons.insert(Json{{"id", 2}, {"code", "contracting_vat"}, {"label", "Autoliquidation"}, {"tax_included", false}});
        reasons.insert(Json{{"id", 3}, {"code", "intra_community_vat"}, {"label", "Intracommunautaire"}, {"tax_included", false}});
        reasons.insert(Json{{"id", 4}, {"code", "export"}, {"label", "Exportation"}, {"tax_included", false}});
    }
    server.addRoute("GET", QStringLiteral("/vat-reasons"), [&server](const StandinRequest &) {
        Json rows = Json::array();
        for (const Json &row : server.collection(QStringLiteral("vat-reasons")).records())
            rows.push_back(row);
        return StandinResponse::json(200, Json{{"data", rows}});
    });
}

} // namespace pv
