#include "app/onboarding/onboarding_router_gates.h"

#include "app/onboarding/onboarding_gate.h"

namespace pv {

OnboardingRouterGates::OnboardingRouterGates(RouterGates &inner, OnboardingGate &onboarding, bool holdsBack,
                                             QObject *parent)
    : RouterGates(parent)
    , _inner(&inner)
    , _onboarding(&onboarding)
    , _holdsBack(holdsBack)
{
    connect(&inner, &RouterGates::changed, this, &RouterGates::changed);
    connect(&onboarding, &OnboardingGate::changed, this, &RouterGates::changed);
}

bool OnboardingRouterGates::sleepMode() const { return _inner && _inner->sleepMode(); }
bool OnboardingRouterGates::appLockGateActive() const { return _inner && _inner->appLockGateActive(); }
bool OnboardingRouterGates::appLockNeedsSetup() const { return _inner && _inner->appLockNeedsSetup(); }
bool OnboardingRouterGates::pinSetupOpen() const { return _inner && _inner->pinSetupOpen(); }
bool OnboardingRouterGates::employeeOnly() const { return _inner && _inner->employeeOnly(); }

std::optional<QString> OnboardingRouterGates::takeAfterUnlockRoute()
{
    return _inner ? _inner->takeAfterUnlockRoute() : std::nullopt;
}

bool OnboardingRouterGates::onboardingDue() const
{
    return _holdsBack && _onboarding && _onboarding->step() != OnboardingStep::none;
}

void OnboardingRouterGates::rememberAuthorizeRequest(std::optional<QString> request)
{
    if (_inner)
        _inner->rememberAuthorizeRequest(std::move(request));
}

std::optional<QString> OnboardingRouterGates::takeAuthorizeRequest()
{
    return _inner ? _inner->takeAuthorizeRequest() : std::nullopt;
}

} // namespace pv
