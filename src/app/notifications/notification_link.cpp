#include "app/notifications/notification_link.h"

namespace pv {

NotificationTarget notificationTarget(const QString &actionUrl, const QString &webDomain)
{
    const QString text = actionUrl.trimmed();
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    const QString domain = webDomain.trimmed().toLower();
    if (!scheme.isEmpty() && scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {};
    // A look-alike such as "evilpelvaro.be" is not the domain.
    const bool ours = host.isEmpty()
                      || (!domain.isEmpty() && (host == domain || host.endsWith(QLatin1Char('.') + domain)));
    if (!ours)
        return {NotificationTarget::Kind::outside, QString(), url};
    if (scheme.isEmpty() && !host.isEmpty())
        return {};
    QString path = url.path();
    if (path.isEmpty())
        path = QStringLiteral("/dashboard");
    else if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    return {NotificationTarget::Kind::inside, path, QUrl()};
}

} // namespace pv
