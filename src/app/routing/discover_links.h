#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace pv {

// "/first-steps" for the addresses that ask for the discovery tour (its
// aliases, "discover=1|true", "tour=discover|first-steps"); none otherwise,
// and never for a "demo=1" address.
std::optional<QString> discoverHubRedirect(const QUrl &location);

// A "pelvaro" link that opens the discovery hub: by its host when it has one,
// else by its path and query as the router reads them.
bool isDiscoverDeepLink(const QUrl &link);

} // namespace pv
