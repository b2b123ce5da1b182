#include "app/routing/app_redirect.h"

#include "app/routing/router_gates.h"
#include "app/routing/splash_gate.h"
#include "core/session/app_session.h"

#include <QPointer>

namespace pv {

bool isDemoUser(const AppSession &session, const QString &demoEmail)
{
    if (session.state() != SessionState::signedIn || demoEmail.isEmpty())
        return false;
    const Json &user = session.user();
    const auto it = user.find("email");
    if (it == user.end() || !it->is_string())
        return false;
    return QString::fromStdString(it->get<std::string>()).toLower() == demoEmail.toLower();
}

bool needsCompany(const AppSession &session)
{
    if (session.state() != SessionState::signedIn)
        return false;
    // Only an explicit empty list counts: a profile that does not list its
    // companies is not asked to create one.
    const Json &user = session.user();
    const auto it = user.find("shops");
    return it != user.end() && it->is_array() && it->empty();
}

Router::Redirect makeAppRedirect(AppSession &session, SplashGate &splash, RouterGates &gates, QString demoEmail,
                                 std::shared_ptr<RedirectMemory> memory)
{
    QPointer<AppSession> sessionRef(&session);
    QPointer<SplashGate> splashRef(&splash);
    QPointer<RouterGates> gatesRef(&gates);
    return [sessionRef, splashRef, gatesRef, demoEmail, memory](const QString &location) -> std::optional<QString> {
        if (!sessionRef || !splashRef || !gatesRef)
            return std::nullopt;
        RouterGates *g = gatesRef.data();
        RedirectInputs inputs;
        inputs.session = sessionRef->state();
        inputs.splashReady = splashRef->ready();
        inputs.sleepMode = g->sleepMode();
        inputs.appLockGateActive = g->appLockGateActive();
        inputs.appLockNeedsSetup = g->appLockNeedsSetup();
        inputs.pinSetupOpen = g->pinSetupOpen();
        inputs.onboardingDue = g->onboardingDue();
        inputs.employeeOnly = g->employeeOnly();
        inputs.demoUser = isDemoUser(*sessionRef, demoEmail);
        inputs.needsCompany = needsCompany(*sessionRef);
        inputs.takeAfterUnlockRoute = [g] { return g->takeAfterUnlockRoute(); };
        inputs.rememberAuthorizeRequest = [g](std::optional<QString> request) {
            g->rememberAuthorizeRequest(std::move(request));
        };
        inputs.takeAuthorizeRequest = [g] { return g->takeAuthorizeRequest(); };
        return RedirectEngine::evaluate(location, inputs, *memory);
    };
}

std::unique_ptr<Router> buildAppRouter(AppSession &session, SplashGate &splash, RouterGates &gates,
                                       QString demoEmail)
{
    auto router = std::make_unique<Router>(makeAppRedirect(session, splash, gates, std::move(demoEmail)));
    router->watch(&session);
    router->watch(&splash);
    router->watch(&gates);
    router->go(QStringLiteral("/"));
    return router;
}

} // namespace pv
