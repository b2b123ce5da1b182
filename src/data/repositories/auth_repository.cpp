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
