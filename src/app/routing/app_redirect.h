#pragma once

#include "app/routing/redirect_engine.h"
#include "app/routing/router.h"

#include <memory>

namespace pv {

class AppSession;
class RouterGates;
class SplashGate;

// The redirect of the application's router over the live state holders;
// `demoEmail` is the demonstration account's address (empty: none).
Router::Redirect makeAppRedirect(AppSession &session, SplashGate &splash, RouterGates &gates, QString demoEmail,
                                 std::shared_ptr<RedirectMemory> memory = std::make_shared<RedirectMemory>());

// The router of the application: starts at "/" and evaluates again whenever
// the session, the splash gate or the gates notify.
std::unique_ptr<Router> buildAppRouter(AppSession &session, SplashGate &splash, RouterGates &gates,
                                       QString demoEmail);

// True when the session is signed in as the demonstration account.
bool isDemoUser(const AppSession &session, const QString &demoEmail);
// The signed-in user's profile lists an empty set of companies.
bool needsCompany(const AppSession &session);

} // namespace pv
