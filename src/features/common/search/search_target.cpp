#include "features/common/search/search_target.h"

#include "core/async/detach.h"
#include "core/links/url_launcher.h"
#include "core/log.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace pv {

namespace {

std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<QString> documentSlugOf(const QString &path)
{
    static const QRegularExpression pattern(QStringLiteral("^/documents/([a-z0-9_-]+)/"));
    const QRegularExpressionMatch match = pattern.match(path);
    return match.hasMatch() ? std::optional<QString>(match.captured(1)) : std::nullopt;
}

// A server value put in a path stays one segment.
QString searchSegment(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

bool implemented(const SearchRouting &routing, const QString &location)
{
    return routing.isImplemented && routing.isImplemented(location.section(QLatin1Char('?'), 0, 0));
}

} // namespace

std::optional<QString> searchDeepLinkPath(const SearchItem &item, const SearchRouting &routing)
{
    if (!item.deepLink || item.deepLink->isEmpty())
        return std::nullopt;
    const QUrl link(*item.deepLink, QUrl::StrictMode);
    if (!link.isValid() || link.scheme() != QLatin1String("pelvaro"))
        return std::nullopt;
    // Split before decoding, so an encoded "/" stays inside its segment.
    QStringList segments;
    for (const QString &raw : link.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        segments.append(QUrl::fromPercentEncoding(raw.toUtf8()));
    const std::optional<QString> first = segments.isEmpty() ? std::nullopt : std::optional<QString>(segments.first());
    std::optional<qint64> id = item.intId();
    if (!id && !segments.isEmpty())
        id = wholeNumber(segments.last());
    const QString n = id ? QString::number(*id) : QString();
    const QString host = link.host();
    if (host == QLatin1String("document")) {
        if (!id)
            return QStringLiteral("/documents/invoices");
        QString slug;
        if (const Json &meta = item.meta; meta.is_object() && meta.contains("type_slug") && meta["type_slug"].is_string())
            slug = QString::fromStdString(meta["type_slug"].get<std::string>());
        if (slug.isEmpty())
            slug = documentSlugOf(item.urlPath()).value_or(QStringLiteral("invoices"));
        return QStringLiteral("/documents/") + searchSegment(slug) + QLatin1Char('/') + n;
    }
    if (host == QLatin1String("documents"))
        return first ? QStringLiteral("/documents/") + searchSegment(*first) : QStringLiteral("/documents/invoices");
    if (host == QLatin1String("customer"))
        return id ? QStringLiteral("/customers/") + n : QStringLiteral("/customers");
    if (host == QLatin1String("supplier"))
        return id ? QStringLiteral("/suppliers/") + n : QStringLiteral("/suppliers");
    if (host == QLatin1String("product"))
        return id ? QStringLiteral("/products/") + n + QStringLiteral("/edit") : QStringLiteral("/products");
    if (host == QLatin1String("category"))
        return QStringLiteral("/product_categories");
    if (host == QLatin1String("tag"))
        return QStringLiteral("/tags");
    if (host == QLatin1String("agenda"))
        return QStringLiteral("/calendar");
    if (host == QLatin1String("todo"))
        return implemented(routing, QStringLiteral("/todo")) ? QStringLiteral("/todo") : QStringLiteral("/dashboard");
    if (host == QLatin1String("banksync"))
        return QStringLiteral("/integrations/bank-sync");
    if (host == QLatin1String("peppol"))
        return first && *first != QLatin1String("inbox") ? QStringLiteral("/peppol/") + searchSegment(*first)
                                                          : QStringLiteral("/peppol/inbox");
    if (host == QLatin1String("tax-estimation"))
        return QStringLiteral("/tax-estimation");
    if (host == QLatin1String("vehicle"))
        return QStringLiteral("/vehicles");
    if (host == QLatin1String("route-sheet"))
        return id ? QStringLiteral("/route-sheets/") + n + QStringLiteral("/edit") : QStringLiteral("/route-sheets");
    if (host == QLatin1String("fixed-charge"))
        return QStringLiteral("/fixed-charges");
    if (host == QLatin1String("profile"))
        return QStringLiteral("/profile/edit");
    if (host == QLatin1String("settings")) {
        if (!first)
            return QStringLiteral("/settings/shop/edit");
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("section"), *first);
        return QStringLiteral("/settings/shop/edit?") + query.toString(QUrl::FullyEncoded);
    }
    if (host == QLatin1String("vat"))
        return QStringLiteral("/vat");
    if (host == QLatin1String("dashboard"))
        return QStringLiteral("/dashboard");
    if (host == QLatin1String("messenger"))
        return id ? QStringLiteral("/messenger/") + n : QStringLiteral("/messenger");
    if (host == QLatin1String("shop")) {
        if (segments.size() < 3 || segments[1] != QLatin1String("messenger") || !wholeNumber(segments[2]))
            return std::nullopt;
        QString path = QStringLiteral("/messenger/") + QString::number(*wholeNumber(segments[2]));
        const QUrlQuery query(link);
        QStringList kept;
        for (const char *key : {"message", "readonly"}) {
            const QString value = query.queryItemValue(QString::fromLatin1(key));
            if (const auto number = wholeNumber(value))
                kept.append(QString::fromLatin1(key) + QLatin1Char('=') + QString::number(*number));
        }
        if (!kept.isEmpty())
            path += QLatin1Char('?') + kept.join(QLatin1Char('&'));
        return path;
    }
    return std::nullopt;
}

SearchTarget resolveSearchTarget(const SearchItem &item, const SearchRouting &routing)
{
    const std::optional<QString> deep = searchDeepLinkPath(item, routing);
    if (deep && implemented(routing, *deep))
        return SearchTarget{deep, std::nullopt};
    const QString urlPath = item.urlPath();
    if (!urlPath.isEmpty() && routing.pathFor) {
        const std::optional<QString> path = routing.pathFor(urlPath);
        if (path && !path->startsWith(QLatin1String("http")) && implemented(routing, *path))
            return SearchTarget{path, std::nullopt};
    }
    if (deep)
        return SearchTarget{deep, std::nullopt};
    if (!item.url.isEmpty())
        return SearchTarget{std::nullopt, item.url};
    return SearchTarget{QStringLiteral("/dashboard"), std::nullopt};
}

void goSearchTarget(const SearchTarget &target, const SearchRouting &routing)
{
    if (target.route) {
        if (routing.go)
            routing.go(*target.route);
        return;
    }
    if (!target.url)
        return;
    const QUrl url(*target.url);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        log::error(QStringLiteral("search: address not opened (http or https only)"));
        return;
    }
    detach(UrlLauncher::open(url), QStringLiteral("search link"));
}

} // namespace pv
