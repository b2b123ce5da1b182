#pragma once

#include "core/session/session_state.h"

#include <QString>
#include <functional>
#include <optional>

namespace pv {

// What the redirect reads of the application's state at one moment.
struct RedirectInputs
{
    SessionState session = SessionState::booting;
    bool splashReady = false;
    // The app lock's sleep mode, its gate (welcome screen due) and whether it
    // needs a PIN set-up / shows the PIN set-up page.
    bool sleepMode = false;
    bool appLockGateActive = false;
    bool appLockNeedsSetup = false;
    bool pinSetupOpen = false;
    // The onboarding gate has a step to show.
    bool onboardingDue = false;
    // Employee-only access applies to the account.
    bool employeeOnly = false;
    // The signed-in user is the demonstration account.
    bool demoUser = false;
    // The signed-in user's profile lists no company yet: signing in leads to
    // the sign-up questionnaire, which creates one.
    bool needsCompany = false;
    // The route the app lock remembered for after unlocking (taken once).
    std::function<std::optional<QString>()> takeAfterUnlockRoute;
    // The assistant-login request: remembered (none forgets it) and taken.
    std::function<void(std::optional<QString>)> rememberAuthorizeRequest;
    std::function<std::optional<QString>()> takeAuthorizeRequest;
};

// The router's own memory between evaluations.
struct RedirectMemory
{
    // Asked for while another page had to come first; shown afterwards.
    std::optional<QString> pending;
    // The page shown when sleep mode began.
    std::optional<QString> frozen;
};

// The redirect rules: the location that must be shown instead of `location`,
// or none when it may be shown as it is. Pure apart from `memory` and the
// take/remember callbacks of the inputs.
class RedirectEngine
{
public:
    static constexpr const char *kHome = "/dashboard";

    static std::optional<QString> evaluate(const QString &location, const RedirectInputs &inputs,
                                           RedirectMemory &memory);

    // "/register", "/forgot-password", "/registration/quiz",
    // "/two-factor-challenge", "/email/verify".
    static bool isPublicPage(const QString &path);
};

} // namespace pv
