#pragma once

#include "data/models/shops/account_security.h"
#include "data/models/shops/shop_options.h"
#include "data/models/shops/user.h"
#include "data/repositories/base_repository.h"

#include <QList>
#include <optional>

namespace pv {

// The progress of onboarding, read when the company-space step opens.
struct OnboardingStatus
{
    bool hasShop = false;
    std::optional<QString> shopName;
    bool opened = false;
    bool completed = false;
    bool expired = false;

    static OnboardingStatus fromJson(const Json &map);
};

// The account resources: login, profile, active company, two-factor approvals,
// login alerts and onboarding.
class AuthRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<UserProfile> profile();
    QCoro::Task<ShopOptions> profileOptions();
    // Changes the active company on the server.
    QCoro::Task<ApiAck> setDefaultShop(qint64 shopId);
    // The second step of a login that asked for two-factor verification.
    QCoro::Task<AuthResult> loginWithCode(QString email, QString password, QString code, bool recovery);
    QCoro::Task<OnboardingStatus> onboardingStatus();
    QCoro::Task<QList<TwoFactorChallenge>> twoFactorChallenges();
    QCoro::Task<QList<LoginAlert>> loginAlerts();
};

} // namespace pv
