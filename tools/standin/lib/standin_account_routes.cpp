#include "standin_account_routes.h"

#include "standin_server.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

// Sign-up, password reset, account activation and the other ways in (Apple,
// the web pages of Google and Apple sign-in) as the real service answers them.
namespace pv {

namespace standin_account_detail {

QString textOf(const Json &body, const char *key)
{
    const auto it = body.find(key);
    if (it == body.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>());
}

QString digits(int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += QChar(u'0' + QRandomGenerator::system()->bounded(10));
    return out;
}

Json signedIn(StandinServer &server, qint64 id)
{
    Json answer = Json::object();
    answer["success"] = true;
    answer["token"] = server.issueToken(id).toStdString();
    answer["user"] = *server.user(id);
    return answer;
}

Json ok(const char *message)
{
    Json answer = Json::object();
    answer["success"] = true;
    answer["message"] = message;
    return answer;
}

// "apple:<e-mail>:<SHA-256 of the nonce, hex>": what the stand-in takes for
// an identity token that Apple signed.
StandinResponse appleLogin(StandinServer &server, const StandinRequest &request)
{
    const Json body = request.jsonObject();
    const QString identity = textOf(body, "identity_token");
    const QString nonce = textOf(body, "nonce");
    const QStringList parts = identity.split(QLatin1Char(':'));
    if (parts.size() != 3 || parts[0] != QLatin1String("apple") || nonce.isEmpty())
        return StandinResponse::failure(422, QStringLiteral("Jeton Apple invalide."));
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(nonce.toUtf8(), QCryptographicHash::Sha256).toHex());
    if (parts[2] != digest)
        return StandinResponse::failure(422, QStringLiteral("Nonce Apple invalide."));
    const qint64 id = server.userIdByEmail(parts[1]);
    if (!id)
        return StandinResponse::failure(422, QStringLiteral("Aucun compte pour cet identifiant Apple."));
    return StandinResponse::json(200, signedIn(server, id));
}

// The web sign-in page: sends the browser back to the application with a
// token and the state it was given, as the real page does after sign-in.
StandinResponse webLogin(StandinServer &server, const StandinRequest &request)
{
    qint64 id = server.accounts().webSignInUser;
    if (!id || !server.user(id))
        id = 1;
    if (!server.user(id))
        return StandinResponse::message(404, QStringLiteral("Aucun compte."));
    QUrl back(QStringLiteral("pelvaro://oauth"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("token"), server.issueToken(id));
    query.addQueryItem(QStringLiteral("state"), request.queryValue(QStringLiteral("state")));
    back.setQuery(query);
    return StandinResponse::bytes(302, "text/plain", QByteArray())
        .withHeader("Location", back.toString(QUrl::FullyEncoded).toUtf8());
}

} // namespace standin_account_detail

void installAccountRoutes(StandinServer &server)
{
    using namespace standin_account_detail;
    StandinServer *self = &server;

    server.addRoute("GET", QStringLiteral("/countries/app"), [](const StandinRequest &) {
        Json answer = Json::object();
        answer["countries"] = Json::array({Json{{"id", 22}, {"name", "Belgique"}, {"code", "BE"}, {"iso_code", "be"}},
                                           Json{{"id", 75}, {"name", "France"}, {"code", "FR"}, {"iso_code", "fr"}},
                                           Json{{"id", 127}, {"name", "Luxembourg"}, {"code", "LU"}, {"iso_code", "lu"}},
                                           Json{{"id", 150}, {"name", "Pays-Bas"}, {"code", "NL"}, {"iso_code", "nl"}}});
        return StandinResponse::json(200, answer);
    }, StandinAccess::Public);

    server.addRoute("POST", QStringLiteral("/register"), [self](const StandinRequest &request) {
        const Json body = request.jsonObject();
        const QString email = textOf(body, "email");
        const QString password = textOf(body, "password");
        if (!email.contains(QLatin1Char('@')) || password.size() < 8)
            return StandinResponse::failure(422, QStringLiteral("Merci de vérifier les champs du formulaire."));
        if (password != textOf(body, "password_confirmation"))
            return StandinResponse::failure(422, QStringLiteral("Les mots de passe ne correspondent pas."));
        if (self->userIdByEmail(email))
            return StandinResponse::failure(422, QStringLiteral("Cette adresse e-mail est déjà utilisée."));
        Json user = Json::object();
        user["email"] = email.toStdString();
        user["first_name"] = textOf(body, "first_name").toStdString();
        user["last_name"] = textOf(body, "last_name").toStdString();
        user["phone"] = textOf(body, "phone").toStdString();
        user["email_verified_at"] = nullptr;
        // A new account has no company until the questionnaire creates one.
        user["shops"] = Json::array();
        const qint64 id = self->addUser(user, password);
        if (self->accounts().registerGivesToken)
            return StandinResponse::json(201, signedIn(*self, id));
        return StandinResponse::json(201, ok("Compte créé."));
    }, StandinAccess::Public);

    server.addRoute("POST", QStringLiteral("/forgot-password"), [self](const StandinRequest &request) {
        const QString email = textOf(request.jsonObject(), "email").trimmed().toLower();
        if (!email.contains(QLatin1Char('@')))
            return StandinResponse::failure(422, QStringLiteral("Adresse e-mail invalide."));
        // The same answer whether the address is known or not.
        if (self->userIdByEmail(email))
            self->accounts().resetTokens.insert(email, digits(6) + digits(6));
        return StandinResponse::json(200, ok("Un lien de réinitialisation vous a été envoyé."));
    }, StandinAccess::Public);

    server.addRoute("POST", QStringLiteral("/reset-password"), [self](const StandinRequest &request) {
        const Json body = request.jsonObject();
        const QString email = textOf(body, "email").trimmed().toLower();
        const QString token = textOf(body, "token");
        const QString password = textOf(body, "password");
        const QString expected = self->accounts().resetTokens.value(email);
        if (expected.isEmpty() || token != expected)
            return StandinResponse::failure(422, QStringLiteral("Ce lien de réinitialisation est invalide ou expiré."));
        if (password.size() < 8 || password != textOf(body, "password_confirmation"))
            return StandinResponse::failure(422, QStringLiteral("Merci de vérifier les champs du formulaire."));
        self->setPassword(self->userIdByEmail(email), password);
        self->accounts().resetTokens.remove(email);
        return StandinResponse::json(200, ok("Mot de passe réinitialisé."));
    }, StandinAccess::Public);

    server.addRoute("POST", QStringLiteral("/apple-login"),
                    [self](const StandinRequest &request) { return appleLogin(*self, request); },
                    StandinAccess::Public);

    server.addRoute("POST", QStringLiteral("/activation/sms"), [self](const StandinRequest &request) {
        const QString phone = textOf(request.jsonObject(), "phone");
        if (phone.size() < 8)
            return StandinResponse::failure(422, QStringLiteral("Numéro de téléphone invalide."));
        self->accounts().smsCodes.insert(phone, digits(6));
        return StandinResponse::json(200, ok("Code envoyé."));
    });

    server.addRoute("POST", QStringLiteral("/activation/verify"), [self](const StandinRequest &request) {
        const Json body = request.jsonObject();
        const QString phone = textOf(body, "phone");
        const QString code = textOf(body, "code");
        if (code.isEmpty() || self->accounts().smsCodes.value(phone) != code)
            return StandinResponse::failure(422, QStringLiteral("Code invalide."));
        self->accounts().smsCodes.remove(phone);
        if (Json *user = self->user(request.userId))
            (*user)["email_verified_at"] = "2026-01-01T00:00:00.000000Z";
        return StandinResponse::json(200, signedIn(*self, request.userId));
    });

    for (const char *provider : {"google", "apple"}) {
        server.addWebRoute("GET", QStringLiteral("/login/") + QLatin1String(provider),
                           [self](const StandinRequest &request) { return webLogin(*self, request); });
    }
}

} // namespace pv
