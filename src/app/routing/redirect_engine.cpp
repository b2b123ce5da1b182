#include "app/routing/redirect_engine.h"

#include "app/routing/discover_links.h"
#include "app/routing/legacy_settings_redirect.h"

#include <QUrl>
#include <QUrlQuery>

namespace pv {

namespace {

bool isOneOf(const QString &path, std::initializer_list<const char *> paths)
{
    for (const char *candidate : paths) {
        if (path == QLatin1String(candidate))
            return true;
    }
    return false;
}

bool isAtOrBelow(const QString &path, const QString &prefix)
{
    return path == prefix || path.startsWith(prefix + QLatin1Char('/'));
}

bool isOnboardingPath(const QString &path)
{
    return isAtOrBelow(path, QStringLiteral("/onboarding"));
}

bool isResetPassword(const QString &path)
{
    return path.startsWith(QLatin1String("/reset-password/"));
}

QString pathOf(const QString &location)
{
    return QUrl(location).path(QUrl::FullyDecoded);
}

std::optional<QString> land(RedirectMemory &memory, std::optional<QString> target)
{
    memory.pending.reset();
    return target ? target : std::optional<QString>(QString::fromLatin1(RedirectEngine::kHome));
}

// Rules 1 to 6: addresses that always lead elsewhere, whoever asks.
std::optional<QString> aliasRules(const QString &location, const QUrl &url, const QString &path,
                                  const RedirectInputs &inputs)
{
    if (path == QLatin1String("/authorize") && inputs.rememberAuthorizeRequest) {
        inputs.rememberAuthorizeRequest(inputs.session == SessionState::signedIn ? std::nullopt
                                                                                 : std::optional<QString>(location));
    }
    if (path == QLatin1String("/pv-gallery"))
        return QString::fromLatin1(RedirectEngine::kHome);
    if (auto hub = discoverHubRedirect(url))
        return hub;
    if (isAtOrBelow(path, QStringLiteral("/email-signatures")))
        return QStringLiteral("/settings/shop/edit?section=signature");
    if (auto settings = legacySettingsRedirect(url))
        return settings;
    const QUrlQuery query(url);
    if (query.queryItemValue(QStringLiteral("demo"), QUrl::FullyDecoded) == QLatin1String("1")
        && path != QLatin1String("/demo")) {
        QUrl demo(QStringLiteral("/demo"));
        if (query.hasQueryItem(QStringLiteral("tour"))) {
            QUrlQuery tour;
            tour.addQueryItem(QStringLiteral("tour"), query.queryItemValue(QStringLiteral("tour"), QUrl::FullyDecoded));
            demo.setQuery(tour);
        }
        return demo.toString(QUrl::FullyEncoded);
    }
    return std::nullopt;
}

} // namespace

bool RedirectEngine::isPublicPage(const QString &path)
{
    return isOneOf(path, {"/register", "/forgot-password", "/registration/quiz", "/two-factor-challenge",
                          "/email/verify"});
}

std::optional<QString> RedirectEngine::evaluate(const QString &location, const RedirectInputs &inputs,
                                                RedirectMemory &memory)
{
    const QUrl url(location);
    const QString path = pathOf(location);
    const bool signedIn = inputs.session == SessionState::signedIn;

    if (auto alias = aliasRules(location, url, path, inputs))
        return alias;

    // 7. Booting: the splash covers everything; "/" and "/login" are not worth
    // coming back to.
    if (inputs.session == SessionState::booting || !inputs.splashReady) {
        if (path == QLatin1String("/splash"))
            return std::nullopt;
        if (!isOneOf(path, {"/", "/login"}))
            memory.pending = location;
        return QStringLiteral("/splash");
    }

    // 8. Sleep mode keeps a signed-in user on the page shown when it began.
    if (inputs.sleepMode && signedIn) {
        if (!memory.frozen)
            memory.frozen = location;
        if (location != *memory.frozen)
            return memory.frozen;
        return std::nullopt;
    }
    memory.frozen.reset();

    // 9. Onboarding comes before the app lock's pages.
    if (inputs.onboardingDue && isOneOf(path, {"/welcome", "/pin-setup"}))
        return QStringLiteral("/onboarding");

    // 10. The app lock's welcome screen.
    if (inputs.appLockGateActive && !inputs.onboardingDue) {
        if (!isOneOf(path, {"/welcome", "/splash", "/locked", "/", "/login", "/pin-setup"}))
            memory.pending = location;
        if (path == QLatin1String("/welcome"))
            return std::nullopt;
        return QStringLiteral("/welcome");
    }

    // 11. Leaving the welcome screen once the lock is open.
    if (path == QLatin1String("/welcome")) {
        if (inputs.session == SessionState::locked)
            return QStringLiteral("/locked");
        if (inputs.session == SessionState::signedOut)
            return QStringLiteral("/login");
        if (signedIn) {
            std::optional<QString> target = inputs.takeAfterUnlockRoute ? inputs.takeAfterUnlockRoute() : std::nullopt;
            return land(memory, target ? target : memory.pending);
        }
    }

    // 12. A stored offline session waiting for the local unlock.
    if (inputs.session == SessionState::locked) {
        if (!isOneOf(path, {"/locked", "/splash", "/", "/login"}))
            memory.pending = location;
        if (path == QLatin1String("/locked"))
            return std::nullopt;
        return QStringLiteral("/locked");
    }

    // 13. The demo launcher is open to everyone.
    if (path == QLatin1String("/demo"))
        return std::nullopt;

    // 14. Signed out: the sign-in family only.
    if (inputs.session == SessionState::signedOut) {
        if (path == QLatin1String("/login") || isPublicPage(path) || isResetPassword(path))
            return std::nullopt;
        if (!isOneOf(path, {"/splash", "/"}))
            memory.pending = location;
        if (memory.pending) {
            const QString pendingPath = pathOf(*memory.pending);
            if (isPublicPage(pendingPath) || isResetPassword(pendingPath) || pendingPath == QLatin1String("/demo")) {
                const QString target = *memory.pending;
                memory.pending.reset();
                return target;
            }
        }
        return QStringLiteral("/login");
    }

    // 15. The demonstration account never reaches the account settings.
    if (inputs.demoUser
        && (isAtOrBelow(path, QStringLiteral("/settings")) || isAtOrBelow(path, QStringLiteral("/profile"))
            || isAtOrBelow(path, QStringLiteral("/api-keys"))))
        return QStringLiteral("/demo");

    // 16. PIN set-up.
    if (!inputs.onboardingDue
        && (inputs.appLockNeedsSetup || (inputs.pinSetupOpen && path == QLatin1String("/pin-setup")))) {
        if (!isOneOf(path, {"/pin-setup", "/splash", "/login", "/locked", "/"}) && !isPublicPage(path))
            memory.pending = location;
        if (path == QLatin1String("/pin-setup"))
            return std::nullopt;
        return QStringLiteral("/pin-setup");
    }

    // 17. Onboarding.
    if (inputs.onboardingDue) {
        if (isOnboardingPath(path))
            return std::nullopt;
        if (path.startsWith(QLatin1String("/app/legal/")))
            return QStringLiteral("/onboarding/legal/") + path.mid(11);
        if (path.isEmpty() || isOneOf(path, {"/splash", "/login", "/locked", "/"}))
            return QStringLiteral("/onboarding");
        if (!isPublicPage(path) && path != QLatin1String("/pin-setup"))
            memory.pending = location;
        return QStringLiteral("/onboarding");
    }

    // 18. An assistant-login request made before signing in.
    if (inputs.takeAuthorizeRequest) {
        if (auto request = inputs.takeAuthorizeRequest(); request && path != QLatin1String("/authorize"))
            return request;
    }

    // 19, 20. The employee space.
    const bool mySpace = isAtOrBelow(path, QStringLiteral("/my-space"));
    if (inputs.employeeOnly) {
        if (mySpace)
            return std::nullopt;
        memory.pending.reset();
        return QStringLiteral("/my-space");
    }
    if (mySpace)
        return QString::fromLatin1(kHome);

    // 21. Ordinary pages. The questionnaire stays open once it has signed the
    // new account in: it still has the company to create.
    const QString quiz = QStringLiteral("/registration/quiz");
    if (path == quiz)
        return std::nullopt;
    const bool entryPath = path.isEmpty() || isOnboardingPath(path) || isPublicPage(path)
                           || isOneOf(path, {"/pin-setup", "/splash", "/login", "/locked", "/"});
    if (!entryPath)
        return std::nullopt;

    // 22, 23. A signed-in user on an entry or gate page lands; one without a
    // company lands on the questionnaire.
    if (inputs.needsCompany) {
        memory.pending.reset();
        return quiz;
    }
    return land(memory, memory.pending);
}

} // namespace pv
