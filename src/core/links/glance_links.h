#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <variant>

namespace pv {

// Open this page. Two route targets are equal when their locations are.
struct GlanceRouteTarget
{
    QString location;
    bool operator==(const GlanceRouteTarget &) const = default;
};

// Show the company alert of this kind.
struct GlanceShopAlertTarget
{
    QString kind; // "peppol_inactive", "bank_missing" or "bank_reconnect"
    bool operator==(const GlanceShopAlertTarget &) const = default;

    static std::optional<GlanceShopAlertTarget> tryParse(const QStringList &segments);
};

struct GlanceBankTxTarget
{
    qint64 id = 0;
    std::optional<QString> account;
    bool operator==(const GlanceBankTxTarget &) const = default;
};

struct GlanceScanTarget
{
    bool operator==(const GlanceScanTarget &) const = default;
};
struct GlanceRefreshTarget
{
    bool operator==(const GlanceRefreshTarget &) const = default;
};
struct GlanceIntelligenceTarget
{
    bool operator==(const GlanceIntelligenceTarget &) const = default;
};
struct GlanceVoiceTarget
{
    bool operator==(const GlanceVoiceTarget &) const = default;
};

using GlanceLinkTarget = std::variant<GlanceRouteTarget, GlanceShopAlertTarget, GlanceBankTxTarget,
                                      GlanceScanTarget, GlanceRefreshTarget, GlanceIntelligenceTarget,
                                      GlanceVoiceTarget>;

// Turns links from the menu-bar panel, the desktop widgets, notifications and
// other applications into targets. Everything is checked against allow-lists:
// a page or query parameter that is not allowed never reaches the router.
class GlanceLinks
{
public:
    // None for text that is not a URI, for other schemes, and for the
    // "pelvaro" hosts "oauth" and "checkout" (other handlers own those).
    static std::optional<GlanceLinkTarget> parse(const QString &link);

    // The company a "pelvaro" link is scoped to, if any.
    static std::optional<qint64> linkShopId(const QUrl &link);

    // Whether a query parameter may pass with this value.
    static bool queryAllowed(const QString &key, const QString &value);

    static GlanceRouteTarget fallback() { return {QStringLiteral("/dashboard")}; }
};

} // namespace pv
