#include "standin_app_status_routes.h"

#include "standin_server.h"

#include <QTimer>

namespace pv {
namespace {

const QString kScript = QStringLiteral("app-status-script");

Json &scriptRecord(StandinServer &server)
{
    StandinCollection &rows = server.collection(kScript);
    if (!rows.find(1))
        rows.insert(Json{{"id", 1}, {"status", "ok"}, {"version", "none"}});
    return *rows.find(1);
}

Json statusAnswer(const Json &script)
{
    const std::string status = script.value("status", std::string("ok"));
    Json answer{{"status", "ok"}, {"block_login", false}, {"title", nullptr}, {"message", nullptr}};
    const Json endsAt = script.contains("ends_at") ? script["ends_at"] : Json();
    if (status == "maintenance-blocking" || status == "maintenance") {
        answer["status"] = "maintenance";
        answer["block_login"] = status == "maintenance-blocking";
        answer["title"] = "Maintenance en cours";
        answer["message"] = "Nous améliorons Pelvaro. Merci de votre patience.";
        answer["ends_at"] = endsAt;
        answer["url_info"] = "https://status.pelvaro.be";
    } else if (status == "disruption") {
        answer["status"] = "disruption";
        answer["title"] = "Perturbation du service";
        answer["message"] = "Les synchronisations bancaires sont ralenties.";
        answer["ends_at"] = endsAt;
    } else if (status == "force-update") {
        answer["force_update"] = true;
        answer["title"] = "Mise à jour requise";
        answer["message"] = "Cette version de Pelvaro n'est plus prise en charge.";
        answer["store_url"] = "https://pelvaro.be/releases";
    }
    return answer;
}

Json versionAnswer(const Json &script)
{
    const std::string version = script.value("version", std::string("none"));
    if (version == "none")
        return Json{{"update_available", false}};
    return Json{{"update_available", true},
                {"latest_version", "9.9.0"},
                {"build", 990},
                {"mandatory", version == "mandatory"},
                {"store_url", script.value("release_page", std::string())},
                {"notes", {{"fr", "• Relances plus rapides\n\n- Exports corrigés"}}},
                {"changes", Json::array({Json{{"type", "feature"}, {"title", "Relances plus rapides"}},
                                         Json{{"type", "fix"}, {"title", "Exports corrigés"}}})}};
}

const char *statusName(StandinAppStatus status)
{
    switch (status) {
    case StandinAppStatus::ok: return "ok";
    case StandinAppStatus::maintenanceBlocking: return "maintenance-blocking";
    case StandinAppStatus::maintenance: return "maintenance";
    case StandinAppStatus::disruption: return "disruption";
    case StandinAppStatus::forceUpdate: return "force-update";
    case StandinAppStatus::notFound: return "not-found";
    case StandinAppStatus::noStatus: return "no-status";
    case StandinAppStatus::slow: return "slow";
    }
    return "ok";
}

const char *versionName(StandinAppVersion version)
{
    switch (version) {
    case StandinAppVersion::none: return "none";
    case StandinAppVersion::optional: return "optional";
    case StandinAppVersion::mandatory: return "mandatory";
    }
    return "none";
}

} // namespace

void installAppStatusRoutes(StandinServer &server)
{
    server.addAsyncRoute("GET", QStringLiteral("/app-status"), [&server](const StandinRequest &, StandinResponder respond) {
        const Json script = scriptRecord(server);
        const std::string status = script.value("status", std::string("ok"));
        if (status == "not-found")
            return respond(StandinResponse::failure(404, QStringLiteral("Introuvable.")));
        if (status == "no-status")
            return respond(StandinResponse::json(200, Json{{"data", Json::object()}}));
        if (status == "slow") {
            // Later than the application waits; answered all the same.
            QTimer::singleShot(4500, &server, [respond, answer = statusAnswer(Json::object())] {
                respond(StandinResponse::json(200, answer));
            });
            return;
        }
        respond(StandinResponse::json(200, statusAnswer(script)));
    }, StandinAccess::Public);
    server.addRoute("GET", QStringLiteral("/app-version"), [&server](const StandinRequest &) {
        return StandinResponse::json(200, versionAnswer(scriptRecord(server)));
    }, StandinAccess::Public);
}

void scriptAppStatus(StandinServer &server, StandinAppStatus status, std::optional<QDateTime> endsAt)
{
    Json &script = scriptRecord(server);
    script["status"] = statusName(status);
    if (endsAt)
        script["ends_at"] = endsAt->toUTC().toString(Qt::ISODateWithMs).toStdString();
    else
        script.erase("ends_at");
}

void scriptAppVersion(StandinServer &server, StandinAppVersion version, const QString &releasePage)
{
    Json &script = scriptRecord(server);
    script["version"] = versionName(version);
    script["release_page"] = releasePage.toStdString();
}

std::optional<StandinAppStatus> standinAppStatusNamed(const QString &name)
{
    for (StandinAppStatus status : {StandinAppStatus::ok, StandinAppStatus::maintenanceBlocking, StandinAppStatus::maintenance,
                                    StandinAppStatus::disruption, StandinAppStatus::forceUpdate, StandinAppStatus::notFound,
                                    StandinAppStatus::noStatus, StandinAppStatus::slow}) {
        if (name == QLatin1String(statusName(status)))
            return status;
    }
    return std::nullopt;
}

std::optional<StandinAppVersion> standinAppVersionNamed(const QString &name)
{
    for (StandinAppVersion version : {StandinAppVersion::none, StandinAppVersion::optional, StandinAppVersion::mandatory}) {
        if (name == QLatin1String(versionName(version)))
            return version;
    }
    return std::nullopt;
}

} // namespace pv
