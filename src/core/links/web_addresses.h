#pragma once

#include <QString>
#include <QUrl>

namespace pv {

// The two web bases the application hands people over to: the web
// application (which also serves the mobile API) and the public web site.
// Set from the settings at start-up; only https is taken, and plain http
// only on the loopback host (the local stand-in).
class WebAddresses
{
public:
    // False (and the base left empty) for an address that is not allowed.
    static bool setWebBase(const QUrl &base);
    static bool setPublicSiteBase(const QUrl &base);
    static QUrl webBase();
    static QUrl publicSiteBase();
    // The host of the company's public REST API (documented, never called);
    // "https://api.pelvaro.be" until set.
    static bool setPublicApiHost(const QUrl &host);
    static QUrl publicApiHost();
    // The web base of an API root ".../api/mobile": the same origin.
    static QUrl webBaseOfApi(const QUrl &apiBase);

    // https, or http on 127.0.0.1, ::1 or localhost, with a host.
    static bool isAllowedBase(const QUrl &base);
    // `base` with `path` added to its path.
    static QUrl join(const QUrl &base, const QString &path);
};

} // namespace pv
