#include "data/models/agenda/meeting_provider.h"

#include <QUrl>

namespace pv {

namespace {

bool isDomainOrSubdomain(const QString &host, const QString &domain)
{
    return host == domain || host.endsWith(QLatin1Char('.') + domain);
}

} // namespace

std::optional<QString> meetingProviderOf(const std::optional<QString> &link, const MeetingHosts &hosts)
{
    if (!link)
        return std::nullopt;
    const QString trimmed = link->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(trimmed);
    if (!url.isValid())
        return std::nullopt;
    const QString host = url.host().toLower();
    if (host.isEmpty())
        return std::nullopt;

    if (host == hosts.googleMeet)
        return QStringLiteral("meet");
    if (isDomainOrSubdomain(host, hosts.teams) || host == hosts.teamsAlt)
        return QStringLiteral("teams");
    for (const QString &domain : hosts.zoomDomains) {
        if (isDomainOrSubdomain(host, domain))
            return QStringLiteral("zoom");
    }
    if (host.endsWith(hosts.webexDomain))
        return QStringLiteral("webex");
    return QStringLiteral("other");
}

} // namespace pv
