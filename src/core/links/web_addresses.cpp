#include "core/links/web_addresses.h"

#include <QHostAddress>

namespace pv {

namespace webaddr_detail {
QUrl &web()
{
    static QUrl base;
    return base;
}
QUrl &site()
{
    static QUrl base;
    return base;
}
QUrl &publicApi()
{
    static QUrl base(QStringLiteral("https://api.pelvaro.be"));
    return base;
}
bool take(QUrl &slot, const QUrl &base)
{
    if (!WebAddresses::isAllowedBase(base)) {
        slot = QUrl();
        return false;
    }
    QUrl clean = base.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
    slot = clean;
    return true;
}
} // namespace webaddr_detail

bool WebAddresses::isAllowedBase(const QUrl &base)
{
    if (!base.isValid() || base.host().isEmpty() || !base.userInfo().isEmpty())
        return false;
    if (base.scheme() == QLatin1String("https"))
        return true;
    if (base.scheme() != QLatin1String("http"))
        return false;
    const QString host = base.host();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

bool WebAddresses::setWebBase(const QUrl &base) { return webaddr_detail::take(webaddr_detail::web(), base); }
bool WebAddresses::setPublicSiteBase(const QUrl &base) { return webaddr_detail::take(webaddr_detail::site(), base); }
QUrl WebAddresses::webBase() { return webaddr_detail::web(); }
QUrl WebAddresses::publicSiteBase() { return webaddr_detail::site(); }
bool WebAddresses::setPublicApiHost(const QUrl &host)
{
    // Only the origin counts: the documented paths are added to it.
    return webaddr_detail::take(webaddr_detail::publicApi(),
                                host.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment));
}
QUrl WebAddresses::publicApiHost() { return webaddr_detail::publicApi(); }

QUrl WebAddresses::webBaseOfApi(const QUrl &apiBase)
{
    QUrl origin = apiBase.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    return origin;
}

QUrl WebAddresses::join(const QUrl &base, const QString &path)
{
    QUrl url = base;
    QString joined = base.path();
    if (joined.endsWith(QLatin1Char('/')))
        joined.chop(1);
    url.setPath(joined + path);
    return url;
}

} // namespace pv
