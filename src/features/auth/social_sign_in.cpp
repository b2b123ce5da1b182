#include "features/auth/social_sign_in.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/links/url_launcher.h"
#include "core/log.h"
#include "core/login/login_trace.h"
#include "core/login/web_sign_in.h"
#include "core/session/app_session.h"
#include "data/repositories/base_repository.h"
#include "data/repositories/device_params.h"
#include "features/auth/apple_sign_in.h"

#include <QPointer>

namespace pv::auth {

namespace social_detail {
QString defaultFailure() { return QStringLiteral("Erreur lors de la connexion avec Apple."); }

Json orNull(const std::optional<QString> &value) { return value ? Json(value->toStdString()) : Json(nullptr); }
} // namespace social_detail

SocialSignIn::SocialSignIn(AuthDeps deps, QObject *parent)
    : QObject(parent)
    , _deps(std::move(deps))
{
}

QCoro::Task<bool> SocialSignIn::openWebSignIn(QString provider)
{
    const QUrl url = WebSignIn::startUrl(provider);
    if (url.isEmpty())
        co_return false;
    auto opening = UrlLauncher::open(url);
    co_return co_await std::move(opening);
}

void SocialSignIn::_fail(const QString &message)
{
    LoginTrace::cancel(message);
    const QString shown = message.trimmed().isEmpty() ? social_detail::defaultFailure() : message.trimmed();
    emit failed(shown);
}

QCoro::Task<void> SocialSignIn::apple()
{
    if (_busy)
        co_return;
    _busy = true;
    emit changed();
    QPointer<SocialSignIn> self(this);
    enum class Next { done, web } next = Next::done;
    try {
        const QString nonce = appleNonce();
        auto asking = IAppleSignIn::current().request(sha256Hex(nonce));
        const AppleCredential credential = co_await std::move(asking);
        LoginTrace::start(QStringLiteral("apple"));
        if (!self) {
            LoginTrace::cancel(QStringLiteral("écran fermé"));
            co_return;
        }
        if (credential.identityToken.isEmpty()) {
            _fail(QStringLiteral("Apple n’a pas renvoyé de jeton d’identité. Réessayez."));
        } else if (!_deps.session) {
            _fail(social_detail::defaultFailure());
        } else {
            _appleLoading = true;
            emit changed();
            auto device = DeviceParams::params();
            Json body = co_await std::move(device);
            body["identity_token"] = credential.identityToken.toStdString();
            body["token"] = credential.identityToken.toStdString();
            body["nonce"] = nonce.toStdString();
            body["first_name"] = social_detail::orNull(credential.givenName);
            body["last_name"] = social_detail::orNull(credential.familyName);
            body["email"] = social_detail::orNull(credential.email);
            // Device entries without value are left out; the Apple fields stay, null or not.
            Json sent = Json::object();
            for (const auto &[key, value] : body.items()) {
                const bool device = key == "device_id" || key == "device_name" || key == "platform"
                                    || key == "device_token";
                if (!device || !value.is_null())
                    sent[key] = value;
            }
            if (!_deps.session)
                throw std::runtime_error("no session");
            auto posting = _deps.session->api().post(QStringLiteral("/apple-login"), sent);
            const Json answer = co_await std::move(posting);
            LoginTrace::mark(QStringLiteral("POST /apple-login"));
            const Json token = answer.is_object() && answer.contains("token") ? answer["token"] : Json();
            const QString tokenText = token.is_string() ? QString::fromStdString(token.get<std::string>()) : QString();
            if (tokenText.isEmpty()) {
                const Json message = answer.is_object() && answer.contains("message") ? answer["message"] : Json();
                _fail(message.is_string() ? QString::fromStdString(message.get<std::string>())
                                          : social_detail::defaultFailure());
            } else {
                const Json user = answer.contains("user") && answer["user"].is_object() ? answer["user"] : Json();
                QPointer<AppSession> session = _deps.session;
                if (!session)
                    throw std::runtime_error("no session");
                auto adopting = session->adoptToken(tokenText, user.is_object() ? std::optional<Json>(user)
                                                                                : std::nullopt);
                co_await std::move(adopting);
                if (self)
                    emit loggedIn();
            }
        }
    } catch (const AppleSignInError &e) {
        if (e.code == AppleSignInError::Code::invalidResponse) {
            if (self)
                _fail(e.message);
        } else if (e.code != AppleSignInError::Code::canceled) {
            next = Next::web;
        }
    } catch (const ApiException &e) {
        if (self)
            _fail(e.message());
    } catch (const std::exception &e) {
        log::error(QStringLiteral("apple-login: ") + QString::fromUtf8(e.what()));
        if (self)
            _fail(QString::fromUtf8(e.what()));
    } catch (...) {
        if (self)
            _fail(social_detail::defaultFailure());
    }
    if (!self)
        co_return;
    if (next == Next::web) {
        LoginTrace::cancel(QStringLiteral("apple natif indisponible (desktop)"));
        emit handedToWeb();
        auto opening = openWebSignIn(QStringLiteral("apple"));
        co_await std::move(opening);
        if (!self)
            co_return;
    }
    _busy = false;
    _appleLoading = false;
    emit changed();
}

} // namespace pv::auth
