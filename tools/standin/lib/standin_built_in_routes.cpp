#include "standin_account_routes.h"
#include "standin_app_status_routes.h"
#include "standin_brand_routes.h"
#include "standin_server.h"
#include "standin_search_routes.h"
#include "standin_shell_routes.h"
#include "standin_notification_routes.h"
#include "standin_party_routes.h"
#include "standin_sync_routes.h"

// Routes every stand-in serves: sign-in, the signed-in user, sign-out, and the
// public service checks. Later code replaces any of them with addRoute.
namespace pv {
namespace {

QString textOf(const Json &body, const char *key)
{
    const auto it = body.find(key);
    if (it == body.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

void StandinServer::requireTwoFactor(qint64 userId, const QString &code, const QStringList &recoveryCodes)
{
    _twoFactor[userId] = TwoFactor{code, recoveryCodes};
}

// Empty when the user needs no second factor or gave a good one; else the
// refusal, which names the code the way the real service does.
QString StandinServer::checkTwoFactor(qint64 userId, const Json &body)
{
    const auto it = _twoFactor.find(userId);
    if (it == _twoFactor.end())
        return {};
    const QString code = textOf(body, "code");
    const QString recovery = textOf(body, "recovery_code");
    if (!recovery.isEmpty()) {
        if (it->second.recoveryCodes.removeOne(recovery))
            return {};
        return QStringLiteral("Code de récupération invalide.");
    }
    if (code.isEmpty())
        return QStringLiteral("Code de double authentification requis.");
    if (code == it->second.code)
        return {};
    return QStringLiteral("Code de double authentification invalide.");
}

void StandinServer::installBuiltInRoutes()
{
    addRoute("POST", QStringLiteral("/login"), [this](const StandinRequest &request) {
        const Json body = request.jsonObject();
        const QString email = textOf(body, "email");
        const QString password = textOf(body, "password");
        const qint64 id = email.isEmpty() || password.isEmpty() ? 0 : checkCredentials(email, password);
        if (!id)
            return StandinResponse::failure(422, QStringLiteral("Identifiants invalides."));
        if (const QString refusal = checkTwoFactor(id, body); !refusal.isEmpty())
            return StandinResponse::failure(422, refusal);
        Json answer = Json::object();
        answer["success"] = true;
        answer["token"] = issueToken(id).toStdString();
        answer["user"] = *user(id);
        return StandinResponse::json(200, answer);
    }, StandinAccess::Public);

    addRoute("POST", QStringLiteral("/logout"), [this](const StandinRequest &request) {
        revokeToken(request.token);
        Json answer = Json::object();
        answer["success"] = true;
        answer["message"] = "Déconnecté.";
        return StandinResponse::json(200, answer);
    });

    addRoute("GET", QStringLiteral("/me"), [this](const StandinRequest &request) {
        Json answer = Json::object();
        answer["user"] = *user(request.userId);
        return StandinResponse::json(200, answer);
    });

    installSyncRoutes(*this);
    installAccountRoutes(*this);
    installSignupRoutes(*this);
    installShellRoutes(*this);
    installBrandRoutes(*this);
    installNotificationRoutes(*this);
    installAppStatusRoutes(*this);
    installSearchRoutes(*this);
    installPartyRoutes(*this);
}

} // namespace pv
