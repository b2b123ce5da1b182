#include "app/shell/shell_routes.h"

#include "app/routing/app_routes.h"
#include "app/routing/legacy_settings_redirect.h"
#include "core/text/ecma_regex.h"

#include <QMap>

namespace pv {

namespace {

QString pathOf(const QString &location)
{
    return QUrl(location).path(QUrl::FullyDecoded);
}

bool whole(const QString &pattern, const QString &path)
{
    // Compiled once per pattern text.
    static QHash<QString, QRegularExpression> cache;
    auto it = cache.find(pattern);
    if (it == cache.end())
        it = cache.insert(pattern, ecmaWholeRegex(pattern));
    return it->match(path).hasMatch();
}

} // namespace

namespace shell_routes {

bool isTabRoot(const QString &location)
{
    return pathOf(location) == QLatin1String("/dashboard");
}

bool isListTop(const QString &location)
{
    return whole(QStringLiteral(
                     "^/(documents/[a-z_-]+|customers|suppliers|peppol/inbox|peppol/outbox|transactions/listing|"
                     "messenger|payment-plans|payment-terminals|supporting-documents|vat|vat/[^/]+|vat-declarations|"
                     "vat-declarations/[^/]+|integrations|integrations/[^/]+|bank-sync|bank-accounts|community(/.*)?|"
                     "products|product_categories|tags|route-sheets|vehicles|hr|hr/.*|reports|reports/.*|calendar|"
                     "agenda|todo|customer-groups|customer-groups/create|daily-journal|daily-journal/encode|"
                     "cash-receipts|cash-receipts/create|cash-receipts/\\d+/edit|depreciations|depreciations/create|"
                     "warehouses|warehouses/\\d+|inventory|tickets|support|bank-sync/treasury|"
                     "integrations/bank-sync/treasury|route-sheets/create|route-sheets/\\d+/edit|"
                     "settings/vat-deduction|listings|listings/\\d+)$"),
                 pathOf(location));
}

bool isDocShow(const QString &location)
{
    const QString path = pathOf(location);
    return whole(QStringLiteral("^/documents/[a-z_-]+/(?!create$|new$)[^/]+$"), path)
           || whole(QStringLiteral("^/(customers|suppliers)/\\d+$"), path);
}

bool isDocForm(const QString &location)
{
    return whole(QStringLiteral("^/documents/[a-z_-]+/(create|new|[^/]+/edit)$"), pathOf(location));
}

bool isChat(const QString &location)
{
    return whole(QStringLiteral("^/messenger/\\d+$"), pathOf(location));
}

bool isJournal(const QString &location)
{
    const QString path = pathOf(location);
    return path == QLatin1String("/daily-journal") || path == QLatin1String("/daily-journal/encode");
}

bool isSettingsLike(const QString &location)
{
    const QString path = pathOf(location);
    return path == QLatin1String("/settings") || path.startsWith(QLatin1String("/settings/shop"))
           || path.startsWith(QLatin1String("/profile")) || path.startsWith(QLatin1String("/sync"));
}

bool hidesTabBar(const QString &location)
{
    return isDocForm(location) || isChat(location) || isJournal(location);
}

} // namespace shell_routes

bool isListAlertPath(const QString &path, bool phone)
{
    if (phone)
        return whole(QStringLiteral("^/(documents/[a-z_-]+|customers|suppliers|products|product_categories|"
                                    "transactions/listing|bank-sync|integrations/bank-sync|bank-sync/treasury|"
                                    "integrations/bank-sync/treasury|bank-accounts|messenger|supporting-documents|"
                                    "peppol/inbox|peppol/outbox|tags|customer-groups|route-sheets|vehicles|"
                                    "cash-receipts|depreciations|warehouses|payment-plans|tickets|support)$"),
                     path);
    return whole(QStringLiteral("^/((?!documents/recurring$)documents/[a-z_-]+|customers|suppliers|products|"
                                "transactions/listing|bank-sync|integrations/bank-sync|bank-sync/treasury|"
                                "integrations/bank-sync/treasury|bank-accounts|messenger|supporting-documents|"
                                "peppol/inbox|peppol/outbox)$"),
                 path);
}

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

std::optional<QString> heroAlertInternalRoute(const QString &url, const QString &webDomain)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    if (!parsed.isValid())
        return std::nullopt;
    if (!parsed.scheme().isEmpty()) {
        const QString host = parsed.host().toLower();
        const QString domain = webDomain.toLower();
        if (domain.isEmpty() || (host != domain && !host.endsWith(QLatin1Char('.') + domain)))
            return std::nullopt;
    }
    QString path = parsed.path(QUrl::FullyEncoded);
    if (path.isEmpty())
        path = QStringLiteral("/");
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    if (path == QLatin1String("/") || path == QLatin1String("/home"))
        return QStringLiteral("/dashboard");
    QUrl relative(path);
    relative.setQuery(parsed.query(QUrl::FullyEncoded), QUrl::StrictMode);
    if (auto settings = legacySettingsRedirect(relative))
        return settings;
    if (!AppRoutes::isImplemented(path))
        return std::nullopt;
    return parsed.hasQuery() ? path + QLatin1Char('?') + parsed.query(QUrl::FullyEncoded) : path;
}

HeroAlertCtaAction heroAlertCtaAction(const QString &ctaUrl, bool external, const QString &webBase,
                                      const QString &webDomain)
{
    using Kind = HeroAlertCtaAction::Kind;
    const QString url = ctaUrl.trimmed();
    if (url.isEmpty())
        return {};
    if (external) {
        const QUrl parsed(url, QUrl::StrictMode);
        return isWebAddress(parsed) ? HeroAlertCtaAction{Kind::openOutside, parsed.toString(QUrl::FullyEncoded)}
                                    : HeroAlertCtaAction{};
    }
    if (auto route = heroAlertInternalRoute(url, webDomain))
        return {Kind::navigate, *route};
    QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return {};
    if (parsed.scheme().isEmpty()) {
        QString base = webBase;
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        parsed = QUrl(base + (url.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + url,
                      QUrl::StrictMode);
    }
    return isWebAddress(parsed) ? HeroAlertCtaAction{Kind::openOutside, parsed.toString(QUrl::FullyEncoded)}
                                : HeroAlertCtaAction{};
}

namespace tarvimo {

bool handles(const QString &link)
{
    return link.endsWith(QLatin1String("/tarvimo/open"));
}

Targets targets(const QString &givenLink, const QMap<QString, QString> &issued, const QString &siblingScheme)
{
    Targets result;
    const QUrl given(givenLink, QUrl::StrictMode);
    if (isWebAddress(given))
        result.web = given;
    if (issued.contains(QStringLiteral("scheme")) && issued.contains(QStringLiteral("web"))) {
        const QUrl app(issued.value(QStringLiteral("scheme")), QUrl::StrictMode);
        if (app.isValid() && !siblingScheme.isEmpty() && app.scheme().toLower() == siblingScheme.toLower())
            result.app = app;
        // The web link replaces the given one only when the app link was on offer.
        const QUrl web(issued.value(QStringLiteral("web")), QUrl::StrictMode);
        if (isWebAddress(web))
            result.web = web;
    }
    return result;
}

} // namespace tarvimo

} // namespace pv
