#include "app/routing/discover_links.h"

#include <QSet>
#include <QUrlQuery>

namespace pv {

namespace {

const QSet<QString> &aliases()
{
    static const QSet<QString> set{
        QStringLiteral("/discover"),       QStringLiteral("/discover-tour"),  QStringLiteral("/discover/tour"),
        QStringLiteral("/decouvrir"),      QString::fromUtf8("/découvrir"),   QStringLiteral("/tour"),
        QStringLiteral("/visite"),         QStringLiteral("/visite-guidee"),  QStringLiteral("/guided-tour"),
        QStringLiteral("/tutorial"),       QStringLiteral("/tutoriel"),       QStringLiteral("/getting-started"),
        QStringLiteral("/premiers-pas"),   QStringLiteral("/onboarding/discover"),
        QStringLiteral("/onboarding/tour"),
    };
    return set;
}

const QString kHub = QStringLiteral("/first-steps");

} // namespace

std::optional<QString> discoverHubRedirect(const QUrl &location)
{
    QString path = location.path(QUrl::FullyDecoded).toLower();
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (aliases().contains(path))
        return kHub;
    if (path == kHub || path == QLatin1String("/demo"))
        return std::nullopt;
    const QUrlQuery query(location);
    if (query.queryItemValue(QStringLiteral("demo"), QUrl::FullyDecoded) == QLatin1String("1"))
        return std::nullopt;
    const QString discover = query.queryItemValue(QStringLiteral("discover"), QUrl::FullyDecoded).toLower();
    const QString tour = query.queryItemValue(QStringLiteral("tour"), QUrl::FullyDecoded);
    if (discover == QLatin1String("1") || discover == QLatin1String("true") || tour == QLatin1String("discover")
        || tour == QLatin1String("first-steps"))
        return kHub;
    return std::nullopt;
}

bool isDiscoverDeepLink(const QUrl &link)
{
    const QString host = link.host(QUrl::FullyDecoded).toLower();
    if (aliases().contains(QLatin1Char('/') + host) || host == QLatin1String("first-steps"))
        return true;
    if (!host.isEmpty())
        return false;
    return discoverHubRedirect(link).has_value();
}

} // namespace pv
