#include "app/routing/redirect_engine.h"
#include "app/routing/router.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

using S = SessionState;

RedirectInputs signedIn()
{
    RedirectInputs in;
    in.session = S::signedIn;
    in.splashReady = true;
    return in;
}

RedirectInputs with(S state, bool splashReady = true)
{
    RedirectInputs in;
    in.session = state;
    in.splashReady = splashReady;
    return in;
}

std::string shownLocation(const std::optional<QString> &value)
{
    return value ? value->toStdString() : std::string("(stay)");
}

// One location under one state, from a fresh memory.
TEST(RedirectRules, SingleEvaluations)
{
    struct Row
    {
        const char *what;
        RedirectInputs inputs;
        const char *location;
        const char *expected; // nullptr: stays
    };
    RedirectInputs demo = signedIn();
    demo.demoUser = true;
    RedirectInputs lockGate = signedIn();
    lockGate.appLockGateActive = true;
    RedirectInputs onboarding = signedIn();
    onboarding.onboardingDue = true;
    RedirectInputs employee = signedIn();
    employee.employeeOnly = true;
    RedirectInputs pin = signedIn();
    pin.appLockNeedsSetup = true;
    RedirectInputs noCompany = signedIn();
    noCompany.needsCompany = true;
    const Row rows[] = {
        {"gallery goes home", signedIn(), "/pv-gallery", "/dashboard"},
        {"gallery even signed out", with(S::signedOut), "/pv-gallery", "/dashboard"},
        {"discover alias", signedIn(), "/DISCOVER/", "/first-steps"},
        {"discover query", signedIn(), "/customers?discover=TRUE", "/first-steps"},
        {"tour compared as written", signedIn(), "/customers?tour=Discover", nullptr},
        {"email signatures", signedIn(), "/email-signatures/12", "/settings/shop/edit?section=signature"},
        {"legacy settings", signedIn(), "/settings/2fa", "/profile/edit?tab=security"},
        {"demo link with tour", signedIn(), "/dashboard?demo=1&tour=x", "/demo?tour=x"},
        {"demo link without tour", with(S::signedOut), "/customers?demo=1", "/demo"},
        {"demo tour value encoded", signedIn(), "/x?demo=1&tour=a%26b", "/demo?tour=a%26b"},
        {"demo itself stays", with(S::signedOut), "/demo?demo=1", nullptr},
        {"booting shows splash", with(S::booting), "/customers", "/splash"},
        {"splash not ready", with(S::signedIn, false), "/customers", "/splash"},
        {"splash stays", with(S::booting), "/splash", nullptr},
        {"signed out to login", with(S::signedOut), "/customers", "/login"},
        {"signed out public page", with(S::signedOut), "/register", nullptr},
        {"signed out reset link", with(S::signedOut), "/reset-password/abc?email=a%40b.be", nullptr},
        {"signed out demo", with(S::signedOut), "/demo", nullptr},
        {"locked session", with(S::locked), "/customers", "/locked"},
        {"locked stays", with(S::locked), "/locked", nullptr},
        {"app lock gate", lockGate, "/customers", "/welcome"},
        {"app lock gate stays", lockGate, "/welcome", nullptr},
        {"welcome after unlock", signedIn(), "/welcome", "/dashboard"},
        {"welcome signed out", with(S::signedOut), "/welcome", "/login"},
        {"onboarding hides pin", onboarding, "/pin-setup", "/onboarding"},
        {"onboarding legal", onboarding, "/app/legal/terms_of_sale", "/onboarding/legal/terms_of_sale"},
        {"onboarding other", onboarding, "/customers", "/onboarding"},
        {"onboarding own path", onboarding, "/onboarding/legal/x", nullptr},
        {"demo user settings", demo, "/settings/shop/edit", "/demo"},
        {"demo user api keys", demo, "/api-keys", "/demo"},
        {"demo user api-keysx", demo, "/api-keysx", nullptr},
        {"pin set-up", pin, "/customers", "/pin-setup"},
        {"employee only", employee, "/customers", "/my-space"},
        {"employee space", employee, "/my-space/planning", nullptr},
        {"my-space without access", signedIn(), "/my-space", "/dashboard"},
        {"ordinary page", signedIn(), "/customers/12?tab=notes", nullptr},
        {"root lands home", signedIn(), "/", "/dashboard"},
        {"login lands home", signedIn(), "/login", "/dashboard"},
        {"unknown page stays", signedIn(), "/no/such/page", nullptr},
        {"questionnaire stays once signed in", signedIn(), "/registration/quiz", nullptr},
        {"signed out questionnaire", with(S::signedOut), "/registration/quiz?ref=abc", nullptr},
        {"no company: sign-in lands on the questionnaire", noCompany, "/login", "/registration/quiz"},
        {"no company: root too", noCompany, "/", "/registration/quiz"},
        {"no company: an ordinary page stays", noCompany, "/dashboard", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        RedirectMemory memory;
        const auto answer = RedirectEngine::evaluate(QString::fromUtf8(row.location), row.inputs, memory);
        EXPECT_EQ(shownLocation(answer), row.expected ? std::string(row.expected) : std::string("(stay)"));
    }
}

// Sequences over one memory: what is remembered and where it lands.
TEST(RedirectRules, PendingLocations)
{
    struct Step
    {
        RedirectInputs inputs;
        const char *location;
        const char *expected;
    };
    struct Row
    {
        const char *what;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"booting remembers a customer list with its query, then lands on it",
         {{with(S::booting), "/customers?search=dupont&page=2", "/splash"},
          {signedIn(), "/splash", "/customers?search=dupont&page=2"},
          {signedIn(), "/splash", "/dashboard"}}},
        {"booting does not remember /",
         {{with(S::booting), "/", "/splash"}, {signedIn(), "/splash", "/dashboard"}}},
        {"booting does not remember /login",
         {{with(S::booting), "/login", "/splash"}, {signedIn(), "/splash", "/dashboard"}}},
        {"signed out shows /login and lands on the list after sign-in",
         {{with(S::booting), "/customers?search=dupont", "/splash"},
          {with(S::signedOut), "/splash", "/login"},
          {with(S::signedOut), "/login", nullptr},
          {signedIn(), "/login", "/customers?search=dupont"}}},
        {"register asked while booting shows /register once signed out",
         {{with(S::booting), "/register", "/splash"}, {with(S::signedOut), "/splash", "/register"}}},
        {"employee-only drops the pending location",
         {{with(S::signedOut), "/customers", "/login"},
          {[] { auto in = signedIn(); in.employeeOnly = true; return in; }(), "/login", "/my-space"},
          {signedIn(), "/login", "/dashboard"}}},
        {"sleep mode freezes the page until it ends",
         {{[] { auto in = signedIn(); in.sleepMode = true; return in; }(), "/customers", nullptr},
          {[] { auto in = signedIn(); in.sleepMode = true; return in; }(), "/products", "/customers"},
          {signedIn(), "/products", nullptr}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        RedirectMemory memory;
        int index = 0;
        for (const Step &step : row.steps) {
            SCOPED_TRACE(index++);
            const auto answer = RedirectEngine::evaluate(QString::fromUtf8(step.location), step.inputs, memory);
            EXPECT_EQ(shownLocation(answer), step.expected ? std::string(step.expected) : std::string("(stay)"));
        }
    }
}

TEST(RedirectRules, UnlockRouteWinsOverPending)
{
    struct Row
    {
        const char *what;
        std::optional<QString> afterUnlock;
        const char *expected;
    };
    const Row rows[] = {
        {"the app lock's route", QStringLiteral("/calendar"), "/calendar"},
        {"else the pending location", std::nullopt, "/customers"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        RedirectMemory memory;
        RedirectInputs gate = signedIn();
        gate.appLockGateActive = true;
        EXPECT_EQ(shownLocation(RedirectEngine::evaluate(QStringLiteral("/customers"), gate, memory)), "/welcome");
        RedirectInputs open = signedIn();
        auto route = row.afterUnlock;
        open.takeAfterUnlockRoute = [route] { return route; };
        EXPECT_EQ(shownLocation(RedirectEngine::evaluate(QStringLiteral("/welcome"), open, memory)), row.expected);
        EXPECT_FALSE(memory.pending.has_value());
    }
}

// The router chains redirects and gives up after five.
TEST(RedirectRouter, ChainLimit)
{
    struct Row
    {
        int chain;
        bool error;
        const char *landed;
    };
    const Row rows[] = {{0, false, "/start"}, {5, false, "/hop5"}, {6, true, ""}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.chain);
        const int chain = row.chain;
        Router router([chain](const QString &location) -> std::optional<QString> {
            const int hop = location.startsWith(QLatin1String("/hop")) ? location.mid(4).toInt() : 0;
            if (hop >= chain)
                return std::nullopt;
            return QStringLiteral("/hop%1").arg(hop + 1);
        });
        router.go(QStringLiteral("/start"));
        EXPECT_EQ(router.hasError(), row.error);
        EXPECT_EQ(router.currentLocation().toStdString(), std::string(row.landed));
    }
}

} // namespace
} // namespace pv
