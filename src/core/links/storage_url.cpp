#include "core/links/storage_url.h"

#include "core/links/web_addresses.h"

namespace pv {

std::optional<QString> storageUrl(const std::optional<QString> &path)
{
    if (!path || path->isEmpty())
        return std::nullopt;
    if (path->startsWith(QLatin1String("http")))
        return *path;
    QString rest = *path;
    if (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    QString base = WebAddresses::webBase().toString();
    if (base.isEmpty())
        return std::nullopt;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/storage/") + rest;
}

} // namespace pv
