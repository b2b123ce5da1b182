#include "standin_shell_routes.h"

#include "standin_search_routes.h"
#include "standin_server.h"

namespace pv {
namespace {

StandinResponse ok(const Json &answer)
{
    return StandinResponse::json(200, answer);
}

Json field(const Json &map, const char *key)
{
    if (!map.is_object())
        return Json();
    const auto it = map.find(key);
    return it == map.end() ? Json() : *it;
}

Json shopsOf(const Json &user)
{
    const Json shops = field(user, "shops");
    return shops.is_array() ? shops : Json::array();
}

// The company the user works in: "default_shop_id", else the first one.
Json currentShop(const Json &user)
{
    const Json shops = shopsOf(user);
    const Json wanted = field(user, "default_shop_id");
    for (const Json &shop : shops) {
        if (field(shop, "id") == wanted)
            return shop;
    }
    return shops.empty() ? Json::object() : shops.front();
}

void installProfile(StandinServer &server)
{
    server.addRoute("GET", QStringLiteral("/user/profile"), [&server](const StandinRequest &request) {
        const Json user = *server.user(request.userId);
        return ok(Json{{"user", user}, {"shops", shopsOf(user)}});
    });
    // Only the fields the application edits are taken.
    server.addRoute("POST", QStringLiteral("/user/profile/update"), [&server](const StandinRequest &request) {
        if (standinSearchControl(server).refuseProfileUpdate)
            return StandinResponse::failure(422, QStringLiteral("Profil non modifié."));
        Json &user = *server.user(request.userId);
        const Json body = request.jsonObject();
        for (const char *key : {"language_id", "simplified_mode", "first_name", "last_name", "phone"}) {
            if (body.contains(key))
                user[key] = body[key];
        }
        return ok(Json{{"success", true}, {"user", user}});
    });
    server.addRoute("POST", QStringLiteral("/user/default-shop"), [&server](const StandinRequest &request) {
        Json &user = *server.user(request.userId);
        const Json wanted = field(request.jsonObject(), "shop_id");
        for (const Json &shop : shopsOf(user)) {
            if (field(shop, "id") == wanted && wanted.is_number_integer()) {
                user["default_shop_id"] = wanted;
                return ok(Json{{"success", true}, {"message", "Entreprise active modifiée."}});
            }
        }
        return StandinResponse::failure(422, QStringLiteral("Entreprise inconnue."));
    });
}

void installReference(StandinServer &server)
{
    // A seeded "languages" collection wins over the four interface languages.
    server.addRoute("GET", QStringLiteral("/languages"), [&server](const StandinRequest &) {
        if (server.hasCollection(QStringLiteral("languages"))) {
            Json rows = Json::array();
            for (const Json &row : server.collection(QStringLiteral("languages")).records())
                rows.push_back(row);
            return ok(Json{{"data", rows}});
        }
        return ok(Json{{"data", Json::array({Json{{"id", 1}, {"code", "en"}, {"name", "English"}},
                                             Json{{"id", 2}, {"code", "fr"}, {"name", "Français"}},
                                             Json{{"id", 3}, {"code", "de"}, {"name", "Deutsch"}},
                                             Json{{"id", 4}, {"code", "nl"}, {"name", "Nederlands"}}})}});
    }, StandinAccess::Public);
    server.addRoute("GET", QStringLiteral("/document-types"), [](const StandinRequest &) {
        return ok(Json{{"data", Json::array({Json{{"id", 1}, {"slug", "invoices"}, {"name", "Factures"}},
                                             Json{{"id", 2}, {"slug", "estimates"}, {"name", "Devis"}},
                                             Json{{"id", 3}, {"slug", "credit-notes"}, {"name", "Notes de crédit"}},
                                             Json{{"id", 4}, {"slug", "purchases"}, {"name", "Achats"}}})}});
    });
}

void installAlerts(StandinServer &server)
{
    // Groups kept in the "shop-alerts" collection.
    server.addRoute("GET", QStringLiteral("/notifications/shop-alerts"), [&server](const StandinRequest &) {
        Json groups = Json::array();
        for (const Json &group : server.collection(QStringLiteral("shop-alerts")).records())
            groups.push_back(group);
        return ok(Json{{"data", groups}});
    });
    server.addRoute("POST", QStringLiteral("/notifications/shop-alerts/peppol/dismiss"), [](const StandinRequest &request) {
        if (!field(request.jsonObject(), "shop_id").is_number_integer())
            return StandinResponse::failure(422, QStringLiteral("Entreprise requise."));
        return ok(Json{{"success", true}});
    });
    server.addRoute("GET", QStringLiteral("/payment-terminals/presence"), [&server](const StandinRequest &request) {
        const Json user = *server.user(request.userId);
        const QString wanted = request.queryValue(QStringLiteral("shop_id"));
        for (const Json &shop : shopsOf(user)) {
            if (QString::fromStdString(field(shop, "id").dump()) == wanted)
                return ok(Json{{"has_payment_terminals", field(shop, "has_payment_terminals") == Json(true)}});
        }
        return ok(Json{{"has_payment_terminals", false}});
    });
}

void installFlags(StandinServer &server)
{
    // The switches are read from the current company's record.
    server.addRoute("GET", QStringLiteral("/store-sav/status"), [&server](const StandinRequest &request) {
        const Json shop = currentShop(*server.user(request.userId));
        Json answer = Json::object();
        for (const char *key : {"store_enabled", "sav_enabled", "connect_enabled"})
            answer[key] = field(shop, key).is_null() ? Json(false) : field(shop, key);
        return ok(answer);
    });
    server.addRoute("GET", QStringLiteral("/quote-requests/status"), [&server](const StandinRequest &request) {
        const Json shop = currentShop(*server.user(request.userId));
        qint64 unread = 0;
        for (const Json &row : server.collection(QStringLiteral("quote-requests")).records()) {
            if (field(row, "read_at").is_null())
                ++unread;
        }
        return ok(Json{{"enabled", field(shop, "quote_requests_enabled") != Json(false)},
                       {"ai_available", false},
                       {"unread", unread}});
    });
    server.addRoute("GET", QStringLiteral("/team/abilities"), [&server](const StandinRequest &request) {
        const Json user = *server.user(request.userId);
        return ok(Json{{"data", Json{{"apps", Json{{"scheme", "pelvaro-team"}}},
                                     {"is_employee", false},
                                     {"is_manager", true},
                                     {"shop_id", field(currentShop(user), "id")}}}});
    });
}

void installPanel(StandinServer &server)
{
    server.addRoute("GET", QStringLiteral("/glance"), [&server](const StandinRequest &request) {
        const Json shop = currentShop(*server.user(request.userId));
        return ok(Json{{"shop_id", field(shop, "id")},
                       {"revenue", Json{{"amount", 48250.5}, {"period", Json{{"key", "month"}}}}},
                       {"reminders", nullptr}});
    });
    server.addRoute("GET", QStringLiteral("/siri/summary"), [](const StandinRequest &request) {
        return ok(Json{{"topic", request.queryValue(QStringLiteral("topic")).toStdString()},
                       {"period", request.queryValue(QStringLiteral("period")).toStdString()},
                       {"amount", 512300.0}});
    });
    // The sibling product's links; no installed application is known here.
    server.addRoute("POST", QStringLiteral("/tarvimo/sso/issue"), [](const StandinRequest &) {
        return ok(Json{{"links", Json{{"web", "https://app.tarvimo.example/sso?ticket=standin"}}}});
    });
}

} // namespace

void installShellRoutes(StandinServer &server)
{
    installProfile(server);
    installReference(server);
    installAlerts(server);
    installFlags(server);
    installPanel(server);
}

} // namespace pv
