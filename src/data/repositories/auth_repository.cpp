#include "data/repositories/auth_repository.h"

#include "data/repositories/device_params.h"

namespace pv {

OnboardingStatus OnboardingStatus::fromJson(const Json &map)
{
    OnboardingStatus status;
    status.hasShop = asBool(field(map, "has_shop"));
    status.shopName = asTextOrNull(field(map, "shop_name"));
    const Json &link = field(map, "link");
    status.opened = asBool(field(link, "opened"));
    status.completed = asBool(field(link, "completed"));
    status.expired = asBool(field(link, "expired"));
    return status;
}

QCoro::Task<UserProfile> AuthRepository::profile()
{
    auto pending = api().get(QStringLiteral("/user/profile"));
    const Json answer = co_await std::move(pending);
    co_return UserProfile::fromJson(answer);
}

QCoro::Task<ShopOptions> AuthRepository::profileOptions()
{
    auto pending = api().get(QStringLiteral("/user/profile/options"));
    const Json answer = co_await std::move(pending);
    co_return ShopOptions::fromJson(answer);
}

QCoro::Task<ApiAck> AuthRepository::setDefaultShop(qint64 shopId)
{
    Json body = Json::object();
    body["shop_id"] = shopId;
    auto pending = ack(api().post(QStringLiteral("/user/default-shop"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<AuthResult> AuthRepository::loginWithCode(QString email, QString password, QString code,
                                                      bool recovery)
{
    auto device = DeviceParams::params();
    Json body = co_await std::move(device);
    body["email"] = email.toStdString();
    body["password"] = password.toStdString();
    body[recovery ? "recovery_code" : "code"] = code.toStdString();
    auto pending = api().post(QStringLiteral("/login"), clean(body));
    const Json answer = co_await std::move(pending);
    co_return AuthResult::fromJson(answer);
}

QCoro::Task<OnboardingStatus> AuthRepository::onboardingStatus()
{
    auto pending = api().get(QStringLiteral("/onboarding/status"));
    const Json answer = co_await std::move(pending);
    co_return OnboardingStatus::fromJson(answer);
}

QCoro::Task<QList<TwoFactorChallenge>> AuthRepository::twoFactorChallenges()
{
    auto pending = api().get(QStringLiteral("/two-factor/challenges"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"challenges", "data"}), TwoFactorChallenge::fromJson);
}

QCoro::Task<QList<LoginAlert>> AuthRepository::loginAlerts()
{
    auto pending = api().get(QStringLiteral("/security/login-alerts"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data"}), LoginAlert::fromJson);
}

} // namespace pv

// ---- Sign-in, sign-up, passwords and account ------------------------------------

namespace pv {

OnboardingWebLink OnboardingWebLink::fromJson(const Json &map)
{
    OnboardingWebLink link;
    if (const std::optional<QString> text = asTextOrNull(field(map, "url"))) {
        // Only an https page is ever opened from this answer.
        const QUrl url(*text, QUrl::StrictMode);
        if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty())
            link.url = url;
    }
    link.hasShop = asBool(field(map, "has_shop"));
    return link;
}

LeadActivationLookup LeadActivationLookup::fromJson(const Json &map)
{
    LeadActivationLookup lookup;
    lookup.company = asText(field(map, "company"));
    lookup.city = asTextOrNull(field(map, "city"));
    return lookup;
}

QCoro::Task<AuthResult> AuthRepository::login(QString email, QString password)
{
    auto device = DeviceParams::params();
    Json body = co_await std::move(device);
    body["email"] = email.toStdString();
    body["password"] = password.toStdString();
    auto pending = api().post(QStringLiteral("/login"), clean(body));
    const Json answer = co_await std::move(pending);
    co_return AuthResult::fromJson(answer);
}

QCoro::Task<AuthResult> AuthRepository::registerAccount(Json body)
{
    auto pending = api().post(QStringLiteral("/register"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return AuthResult::fromJson(answer);
}

QCoro::Task<ApiAck> AuthRepository::activationSendSms(Json body)
{
    auto pending = ack(api().post(QStringLiteral("/activation/sms"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<AuthResult> AuthRepository::activationVerify(Json body)
{
    auto pending = api().post(QStringLiteral("/activation/verify"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return AuthResult::fromJson(answer);
}

QCoro::Task<ApiAck> AuthRepository::forgotPassword(QString email)
{
    Json body = Json::object();
    body["email"] = email.toStdString();
    auto pending = ack(api().post(QStringLiteral("/forgot-password"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> AuthRepository::resetPassword(Json body)
{
    auto pending = ack(api().post(QStringLiteral("/reset-password"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> AuthRepository::setPassword(QString password, QString confirmation)
{
    Json body = Json::object();
    body["password"] = password.toStdString();
    body["password_confirmation"] = confirmation.toStdString();
    auto pending = ack(api().post(QStringLiteral("/user/set-password"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> AuthRepository::changePassword(QString current, QString password, QString confirmation)
{
    Json body = Json::object();
    body["current_password"] = current.toStdString();
    body["password"] = password.toStdString();
    body["password_confirmation"] = confirmation.toStdString();
    auto pending = ack(api().post(QStringLiteral("/user/change-password"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> AuthRepository::approveTwoFactor(QString challengeId)
{
    const QString path = QStringLiteral("/two-factor/challenges/") + seg(challengeId) + QStringLiteral("/approve");
    auto pending = ack(api().post(path));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> AuthRepository::denyTwoFactor(QString challengeId)
{
    const QString path = QStringLiteral("/two-factor/challenges/") + seg(challengeId) + QStringLiteral("/deny");
    auto pending = ack(api().post(path));
    co_return co_await std::move(pending);
}

QCoro::Task<LoginAlert> AuthRepository::confirmLoginAlert(QString alertId)
{
    const QString path = QStringLiteral("/security/login-alerts/") + seg(alertId) + QStringLiteral("/confirm");
    auto pending = api().post(path);
    const Json answer = co_await std::move(pending);
    co_return LoginAlert::fromJson(block(answer, {"data"}));
}

QCoro::Task<UserProfile> AuthRepository::completeProfile(Json body)
{
    auto pending = api().post(QStringLiteral("/user/complete-profile"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return UserProfile::fromJson(answer);
}

QCoro::Task<User> AuthRepository::updateProfile(Json body)
{
    auto pending = api().post(QStringLiteral("/user/profile/update"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return User::fromJson(block(answer, {"user", "data"}));
}

QCoro::Task<ApiAck> AuthRepository::deleteAccount(Json body)
{
    auto pending = ack(api().post(QStringLiteral("/user/delete-account"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<OnboardingWebLink> AuthRepository::onboardingWebLink()
{
    auto pending = api().post(QStringLiteral("/onboarding/web-link"));
    const Json answer = co_await std::move(pending);
    co_return OnboardingWebLink::fromJson(answer);
}

QCoro::Task<LeadActivationLookup> AuthRepository::leadActivationLookup(QString code)
{
    auto pending = api().get(QStringLiteral("/../lead-activation/") + seg(code));
    const Json answer = co_await std::move(pending);
    co_return LeadActivationLookup::fromJson(answer);
}

} // namespace pv
