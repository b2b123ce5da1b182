#pragma once

#include "data/models/shops/account_security.h"
#include "data/models/shops/shop_options.h"
#include "data/models/shops/user.h"
#include "data/repositories/base_repository.h"

#include <QList>
#include <QUrl>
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

// The answer of the onboarding web link: an https address only.
struct OnboardingWebLink
{
    std::optional<QUrl> url;
    bool hasShop = false;

    static OnboardingWebLink fromJson(const Json &map);
};

// The company known for a lead's activation code.
struct LeadActivationLookup
{
    QString company;
    std::optional<QString> city;

    static LeadActivationLookup fromJson(const Json &map);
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

    // ---- Sign-in, sign-up, passwords and account ------------------------------
    // Passwords, codes and tokens pass through once; nothing here logs a body.
    QCoro::Task<AuthResult> login(QString email, QString password);
    QCoro::Task<AuthResult> registerAccount(Json body);
    QCoro::Task<ApiAck> activationSendSms(Json body);
    QCoro::Task<AuthResult> activationVerify(Json body);
    QCoro::Task<ApiAck> forgotPassword(QString email);
    QCoro::Task<ApiAck> resetPassword(Json body);
    QCoro::Task<ApiAck> setPassword(QString password, QString confirmation);
    QCoro::Task<ApiAck> changePassword(QString current, QString password, QString confirmation);
    QCoro::Task<ApiAck> approveTwoFactor(QString challengeId);
    QCoro::Task<ApiAck> denyTwoFactor(QString challengeId);
    QCoro::Task<LoginAlert> confirmLoginAlert(QString alertId);
    QCoro::Task<UserProfile> completeProfile(Json body);
    QCoro::Task<User> updateProfile(Json body);
    QCoro::Task<ApiAck> deleteAccount(Json body);
    QCoro::Task<OnboardingWebLink> onboardingWebLink();
    // One level above the API root; the code is one encoded path segment.
    QCoro::Task<LeadActivationLookup> leadActivationLookup(QString code);
};

} // namespace pv
