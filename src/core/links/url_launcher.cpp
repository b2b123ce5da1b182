#include "core/links/url_launcher.h"

#include "core/log.h"

#include <QDesktopServices>

namespace pv {

namespace launcher_detail {
UrlLauncher::Backend &backend()
{
    static UrlLauncher::Backend value;
    return value;
}
} // namespace launcher_detail

bool UrlLauncher::isAllowed(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

QCoro::Task<bool> UrlLauncher::open(QUrl url)
{
    if (!isAllowed(url)) {
        log::error(QStringLiteral("lien refusé: ") + url.scheme());
        co_return false;
    }
    try {
        if (const Backend &replaced = launcher_detail::backend())
            co_return replaced(url);
        co_return QDesktopServices::openUrl(url);
    } catch (...) {
        co_return false;
    }
}

void UrlLauncher::setBackend(Backend backend) { launcher_detail::backend() = std::move(backend); }

} // namespace pv
