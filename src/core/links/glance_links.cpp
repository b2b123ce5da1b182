#include "core/links/glance_links.h"

#include "core/text/ecma_regex.h"

#include <QRegularExpression>
#include <QUrlQuery>
#include <array>
#include <utility>

namespace pv {

namespace {

const std::array<const char *, 27> kAllowedPrefixes = {
    "/dashboard", "/documents/invoices", "/documents/estimates", "/documents/orders",
    "/documents/credit-notes", "/documents/purchases", "/customers", "/peppol/inbox", "/calendar",
    "/daily-journal", "/notifications", "/bank-accounts", "/cash-receipts/create", "/profile/edit",
    "/integrations/bank-sync", "/bank-sync", "/documents/receipts", "/documents/delivery-notes",
    "/documents/proforma-invoices", "/suppliers", "/products", "/supporting-documents",
    "/documents/consultation", "/documents/entry-notes", "/documents/exit-notes",
    "/documents/inventories", "/messenger"};

const QRegularExpression &allowedPattern(const QString &key)
{
    static const auto table = [] {
        std::vector<std::pair<QString, QRegularExpression>> t;
        const std::pair<const char *, const char *> raw[] = {
            {"remind", "^1$"},
            {"create", "^1$"},
            {"tab", "^(personal|security|notifications|preferences)$"},
            {"section", "^[a-z_-]{1,30}$"},
            {"account", "^[A-Za-z0-9]{1,64}$"},
            {"status", "^[a-z_]{1,20}$"},
            {"event", "^[0-9]{1,12}$"},
            {"open", "^[0-9]{1,12}$"},
            {"message", "^[0-9]{1,12}$"},
            {"readonly", "^1$"},
            {"review", "^1$"},
        };
        for (const auto &[k, p] : raw)
            t.emplace_back(QString::fromLatin1(k), ecmaRegex(QString::fromLatin1(p)));
        return t;
    }();
    static const QRegularExpression none;
    for (const auto &[k, re] : table)
        if (k == key)
            return re;
    return none;
}

bool pathAllowed(const QString &path)
{
    if (path == QLatin1String("/settings/shop/edit"))
        return true;
    for (const char *prefix : kAllowedPrefixes) {
        const QLatin1String p(prefix);
        if (path == p || (path.startsWith(p) && path.size() > p.size() && path[p.size()] == QLatin1Char('/')))
            return true;
    }
    return false;
}

std::optional<qint64> readInt(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QStringList segmentsOf(const QUrl &url)
{
    return url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// The page route of a path and query: only allowed pages, only allowed and
// well-formed parameters.
GlanceRouteTarget route(const QString &path, const QUrlQuery &query)
{
    if (path.isEmpty() || path.contains(QLatin1String("..")) || path.contains(QLatin1String("//")))
        return GlanceLinks::fallback();
    if (!pathAllowed(path))
        return GlanceLinks::fallback();
    QUrlQuery kept;
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded))
        if (GlanceLinks::queryAllowed(key, value))
            kept.addQueryItem(key, value);
    if (kept.isEmpty())
        return {path};
    return {path + QLatin1Char('?') + kept.toString(QUrl::FullyEncoded)};
}

std::optional<QString> accountOf(const QUrlQuery &query)
{
    if (!query.hasQueryItem(QStringLiteral("account")))
        return std::nullopt;
    const QString account = query.queryItemValue(QStringLiteral("account"), QUrl::FullyDecoded);
    if (!GlanceLinks::queryAllowed(QStringLiteral("account"), account))
        return std::nullopt;
    return account;
}

GlanceLinkTarget bankTx(const QStringList &items, qsizetype idIndex, const QUrlQuery &query)
{
    if (idIndex >= items.size())
        return GlanceLinks::fallback();
    const auto id = readInt(items[idIndex]);
    if (!id)
        return GlanceLinks::fallback();
    return GlanceBankTxTarget{*id, accountOf(query)};
}

GlanceLinkTarget alert(const QStringList &items)
{
    if (auto target = GlanceShopAlertTarget::tryParse(items))
        return *target;
    return GlanceLinks::fallback();
}

GlanceLinkTarget parseMac(const QUrl &url)
{
    const QString host = url.host();
    const QUrlQuery query(url);
    if (host == QLatin1String("scan"))
        return GlanceScanTarget{};
    if (host == QLatin1String("refresh"))
        return GlanceRefreshTarget{};
    if (host == QLatin1String("intelligence"))
        return GlanceIntelligenceTarget{};
    if (host == QLatin1String("bank-tx"))
        return bankTx(segmentsOf(url), 0, query);
    if (host == QLatin1String("alert"))
        return alert(segmentsOf(url));
    if (host == QLatin1String("app"))
        return route(url.path(QUrl::FullyDecoded), query);
    return GlanceLinks::fallback();
}

GlanceLinkTarget parseShopScoped(const QUrl &url, const QStringList &segments)
{
    if (segments.size() < 2 || !readInt(segments[0]))
        return GlanceLinks::fallback();
    const QStringList rest = segments.mid(1);
    const QString &first = rest[0];
    const QUrlQuery query(url);
    if (first == QLatin1String("scan"))
        return GlanceScanTarget{};
    if (first == QLatin1String("intelligence"))
        return GlanceIntelligenceTarget{};
    if (first == QLatin1String("alert"))
        return alert(rest.mid(1));
    if (first == QLatin1String("bank-tx"))
        return bankTx(rest, 1, query);
    return route(QLatin1Char('/') + rest.join(QLatin1Char('/')), query);
}

std::optional<GlanceLinkTarget> parseApp(const QUrl &url)
{
    const QString host = url.host();
    const QStringList segments = segmentsOf(url);
    const QString first = segments.isEmpty() ? QString() : segments.first();
    std::optional<qint64> id;
    for (const QString &segment : segments) {
        if ((id = readInt(segment)))
            break;
    }
    const QString idText = id ? QString::number(*id) : QString();
    auto to = [](const QString &location) -> GlanceLinkTarget { return GlanceRouteTarget{location}; };
    auto when = [&](const char *expected, const char *location) -> GlanceLinkTarget {
        return to(first == QLatin1String(expected) ? QString::fromLatin1(location)
                                                   : GlanceLinks::fallback().location);
    };

    if (host == QLatin1String("oauth") || host == QLatin1String("checkout"))
        return std::nullopt;
    if (host == QLatin1String("shop"))
        return parseShopScoped(url, segments);
    if (host == QLatin1String("dashboard"))
        return to(QStringLiteral("/dashboard"));
    if (host == QLatin1String("todo"))
        return to(QStringLiteral("/todo"));
    if (host == QLatin1String("scan"))
        return GlanceScanTarget{};
    if (host == QLatin1String("quote"))
        return when("new", "/documents/estimates/create");
    if (host == QLatin1String("peppol"))
        return when("inbox", "/peppol/inbox");
    if (host == QLatin1String("payment"))
        return when("new", "/cash-receipts/create");
    if (host == QLatin1String("recette"))
        return to(first == QLatin1String("new") ? QStringLiteral("/daily-journal/encode")
                                                : QStringLiteral("/daily-journal"));
    if (host == QLatin1String("customer")) {
        if (first == QLatin1String("new"))
            return to(QStringLiteral("/customers/create"));
        return to(id ? QStringLiteral("/customers/") + idText : QStringLiteral("/customers"));
    }
    if (host == QLatin1String("agenda"))
        return to(QStringLiteral("/calendar"));
    if (host == QLatin1String("documents"))
        return to(QStringLiteral("/documents/invoices"));
    if (host == QLatin1String("new")) {
        static const std::pair<const char *, const char *> kinds[] = {
            {"invoice", "/documents/invoices/create"},
            {"order", "/documents/orders/create"},
            {"credit-note", "/documents/credit-notes/create"},
            {"quote", "/documents/estimates/create"}};
        for (const auto &[kind, location] : kinds)
            if (first == QLatin1String(kind))
                return to(QString::fromLatin1(location));
        return GlanceLinks::fallback();
    }
    if (host == QLatin1String("document")) {
        if (!id)
            return to(QStringLiteral("/documents/invoices"));
        const bool remind = segments.size() >= 2 && segments.last() == QLatin1String("reminder");
        return to(QStringLiteral("/documents/invoices/") + idText + (remind ? QStringLiteral("?remind=1") : QString()));
    }
    if (host == QLatin1String("messenger"))
        return to(id ? QStringLiteral("/messenger/") + idText : QStringLiteral("/messenger"));
    if (host == QLatin1String("banksync"))
        return to(QStringLiteral("/bank-sync"));
    if (host == QLatin1String("intelligence")) {
        if (first == QLatin1String("voice"))
            return GlanceVoiceTarget{};
        return GlanceLinks::fallback();
    }
    return GlanceLinks::fallback();
}

} // namespace

std::optional<GlanceShopAlertTarget> GlanceShopAlertTarget::tryParse(const QStringList &segments)
{
    if (segments.size() != 1)
        return std::nullopt;
    const QString &kind = segments.first();
    if (kind == QLatin1String("peppol_inactive") || kind == QLatin1String("bank_missing")
        || kind == QLatin1String("bank_reconnect"))
        return GlanceShopAlertTarget{kind};
    return std::nullopt;
}

bool GlanceLinks::queryAllowed(const QString &key, const QString &value)
{
    const QRegularExpression &re = allowedPattern(key);
    if (re.pattern().isEmpty())
        return false;
    return re.match(value).hasMatch();
}

std::optional<GlanceLinkTarget> GlanceLinks::parse(const QString &link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("pelvaro-mac"))
        return parseMac(url);
    if (scheme == QLatin1String("pelvaro"))
        return parseApp(url);
    return std::nullopt;
}

std::optional<qint64> GlanceLinks::linkShopId(const QUrl &link)
{
    if (link.scheme().toLower() != QLatin1String("pelvaro"))
        return std::nullopt;
    if (link.host() == QLatin1String("shop")) {
        const QStringList segments = segmentsOf(link);
        return segments.isEmpty() ? std::nullopt : readInt(segments.first());
    }
    const QUrlQuery query(link);
    if (!query.hasQueryItem(QStringLiteral("shop")))
        return std::nullopt;
    return readInt(query.queryItemValue(QStringLiteral("shop")));
}

} // namespace pv
