#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pv {

// The hosts of the known video-meeting services.
struct MeetingHosts
{
    QString googleMeet = QStringLiteral("meet.google.com");
    // Sub-domains count for the first Teams host only.
    QString teams = QStringLiteral("teams.microsoft.com");
    QString teamsAlt = QStringLiteral("teams.live.com");
    QStringList zoomDomains = {QStringLiteral("zoom.us"), QStringLiteral("zoom.com")};
    QString webexDomain = QStringLiteral("webex.com");
};

// "meet", "teams", "zoom", "webex" or "other" for a link with a host; none
// for a missing, blank or host-less link.
std::optional<QString> meetingProviderOf(const std::optional<QString> &link,
                                         const MeetingHosts &hosts = MeetingHosts());

} // namespace pv
