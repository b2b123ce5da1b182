#pragma once

#include "app/routing/router_gates.h"

#include <QPointer>

namespace pv {

class OnboardingGate;

// The router's gates with the onboarding step added: the app lock, employee
// access and assistant-login answers come from `inner`; `onboardingDue` from
// the onboarding gate while `holdsBack` is on. Both notify through changed().
class OnboardingRouterGates final : public RouterGates
{
    Q_OBJECT
public:
    OnboardingRouterGates(RouterGates &inner, OnboardingGate &onboarding, bool holdsBack, QObject *parent = nullptr);

    bool sleepMode() const override;
    bool appLockGateActive() const override;
    bool appLockNeedsSetup() const override;
    bool pinSetupOpen() const override;
    std::optional<QString> takeAfterUnlockRoute() override;
    bool employeeOnly() const override;
    bool onboardingDue() const override;
    void rememberAuthorizeRequest(std::optional<QString> request) override;
    std::optional<QString> takeAuthorizeRequest() override;

private:
    QPointer<RouterGates> _inner;
    QPointer<OnboardingGate> _onboarding;
    bool _holdsBack;
};

} // namespace pv
