#include "app/startup/deep_link_router.h"

#include "app/routing/discover_links.h"

#include <QUrlQuery>

namespace pv {

DeepLinkAction routeDeepLink(const QUrl &link, const DeepLinkOwners &owners)
{
    using Kind = DeepLinkAction::Kind;
    if (owners.assistantLogin) {
        if (std::optional<QString> location = owners.assistantLogin(link))
            return {Kind::assistantLogin, *location};
    }
    if (link.scheme() != QLatin1String("pelvaro"))
        return {};
    if (owners.bankReturn && owners.bankReturn(link))
        return {Kind::bankReturn, {}};
    if (owners.integrationReturn && owners.integrationReturn(link))
        return {Kind::integrationReturn, {}};
    const QString host = link.host();
    if (host == QLatin1String("oauth")) {
        if (QUrlQuery(link).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded).isEmpty())
            return {};
        return {Kind::signIn, {}};
    }
    if (host == QLatin1String("onboarding"))
        return {Kind::onboardingReturn, {}};
    if (isDiscoverDeepLink(link))
        return {Kind::discover, QStringLiteral("/first-steps")};
    return {};
}

} // namespace pv
