#include "standin_session_routes.h"

#include "standin_server.h"

#include <QHash>
#include <memory>

namespace pv {

void installSessionServiceRoutes(StandinServer &server)
{
    server.addRoute("GET", QStringLiteral("/shop-roles/me"), [](const StandinRequest &) {
        Json data = Json::object();
        data["permissions"] = Json::object();
        data["unrestricted"] = true;
        data["can_manage"] = true;
        return StandinResponse::json(200, Json{{"data", data}});
    });

    // User id -> list key -> preset payload.
    auto presets = std::make_shared<QHash<qint64, Json>>();
    server.addRoute("GET", QStringLiteral("/list-presets"), [presets](const StandinRequest &request) {
        return StandinResponse::json(200, Json{{"data", presets->value(request.userId, Json::object())}});
    });
    server.addRoute("GET", QStringLiteral("/list-presets/{key}"), [presets](const StandinRequest &request) {
        const Json mine = presets->value(request.userId, Json::object());
        const std::string key = request.param(QStringLiteral("key")).toStdString();
        return StandinResponse::json(200, Json{{"data", mine.contains(key) ? mine.at(key) : Json(nullptr)}});
    });
    server.addRoute("PUT", QStringLiteral("/list-presets/{key}"), [presets](const StandinRequest &request) {
        const Json body = request.jsonObject();
        if (!body.contains("payload") || !body.at("payload").is_object())
            return StandinResponse::failure(422, QStringLiteral("Le champ payload est requis."));
        Json &mine = (*presets)[request.userId];
        if (!mine.is_object())
            mine = Json::object();
        mine[request.param(QStringLiteral("key")).toStdString()] = body.at("payload");
        return StandinResponse::json(200, Json{{"success", true}});
    });
    server.addRoute("DELETE", QStringLiteral("/list-presets/{key}"), [presets](const StandinRequest &request) {
        Json &mine = (*presets)[request.userId];
        if (mine.is_object())
            mine.erase(request.param(QStringLiteral("key")).toStdString());
        return StandinResponse::json(200, Json{{"success", true}});
    });

    server.addRoute("GET", QStringLiteral("/app-settings"), [](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"data", Json{{"purchases_show_check_column", false}}}});
    }, StandinAccess::Public);
    server.addRoute("GET", QStringLiteral("/app-update"), [](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"update_available", false}, {"force_update", false}});
    }, StandinAccess::Public);
}

} // namespace pv
