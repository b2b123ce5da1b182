#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace pv {

// What an incoming link asks of the application.
struct DeepLinkAction
{
    enum class Kind {
        assistantLogin,    // after the next frame: `location`
        bankReturn,        // the bank-link watcher takes the link
        integrationReturn, // the integrations' sign-in returns take the link
        signIn,            // a web sign-in's return, adopted only when this app started it
        onboardingReturn,  // the onboarding gate relays the link
        discover,          // after the next frame, when signed in: "/first-steps"
        nothing,
    };
    Kind kind = Kind::nothing;
    QString location;
};

// What the units that own some links answer about them; each may stay empty
// (then it claims nothing).
struct DeepLinkOwners
{
    // The location of an assistant-login request, none when the link is not one.
    std::function<std::optional<QString>(const QUrl &)> assistantLogin;
    std::function<bool(const QUrl &)> bankReturn;
    std::function<bool(const QUrl &)> integrationReturn;
};

// The first rule that the link matches. Pure.
DeepLinkAction routeDeepLink(const QUrl &link, const DeepLinkOwners &owners);

} // namespace pv
