#include "app/shell/mobile/phone_chrome_rules.h"

#include "app/navigation/sidebar_model.h"
#include "app/routing/app_routes.h"
#include "app/shell/shell_routes.h"
#include "core/i18n/pv_i18n.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace pv {

QString pvMobileParentOf(const QString &location)
{
    static const QHash<QString, QString> parents{
        {QStringLiteral("/product_categories"), QStringLiteral("/products")},
        {QStringLiteral("/tags"), QStringLiteral("/products")},
        {QStringLiteral("/vehicles"), QStringLiteral("/route-sheets")},
        {QStringLiteral("/bank-sync/treasury"), QStringLiteral("/integrations/bank-sync")},
        {QStringLiteral("/integrations/bank-sync/treasury"), QStringLiteral("/integrations/bank-sync")},
        {QStringLiteral("/api-keys"), QStringLiteral("/settings/shop/edit")},
        {QStringLiteral("/settings/vat-deduction"), QStringLiteral("/settings/shop/edit")},
        {QStringLiteral("/changelog"), QStringLiteral("/settings/shop/edit")},
        {QStringLiteral("/customer-groups"), QStringLiteral("/customers")},
        {QStringLiteral("/messenger/blocked"), QStringLiteral("/messenger")},
        {QStringLiteral("/daily-journal/pos-z"), QStringLiteral("/daily-journal")},
    };
    // Records whose edit page returns to the record rather than to the list.
    static const QStringList detailOwners{QStringLiteral("customers"), QStringLiteral("suppliers"),
                                          QStringLiteral("documents")};
    const QString path = location.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    if (const auto it = parents.find(path); it != parents.end())
        return *it;
    QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString dashboard = QStringLiteral("/dashboard");
    if (segments.size() < 2)
        return dashboard;
    const QString last = segments.last();
    if (last == QLatin1String("edit") && segments.size() > 2) {
        segments.removeLast();
        if (!detailOwners.contains(segments.first()))
            segments.removeLast();
        return QLatin1Char('/') + segments.join(QLatin1Char('/'));
    }
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (last == QLatin1String("create") || last == QLatin1String("new") || digits.match(last).hasMatch()) {
        segments.removeLast();
        return QLatin1Char('/') + segments.join(QLatin1Char('/'));
    }
    return dashboard;
}

QString mobileSecondaryTitle(const SidebarModel *model, const QString &location)
{
    if (const AppPage *page = AppRoutes::matchPage(location))
        return pv::tr(page->title);
    if (model) {
        if (const std::optional<QString> label = model->labelForPath(AppRoutes::pathOf(location)))
            return pv::tr(*label);
    }
    return QStringLiteral("Pelvaro");
}

PhoneChrome phoneChromeFor(const QString &location, bool fromPlus)
{
    using Header = PhoneChrome::Header;
    const QString path = AppRoutes::pathOf(location);
    if (path == QLatin1String("/profile/edit") || path == QLatin1String("/settings/shop/edit"))
        return {Header::none, false};
    if (shell_routes::isSettingsLike(location))
        return {Header::settings, false};
    PhoneChrome chrome;
    chrome.tabBar = !shell_routes::hidesTabBar(location);
    if (shell_routes::isDocShow(location) || shell_routes::isDocForm(location) || shell_routes::isListTop(location)
        || shell_routes::isChat(location))
        chrome.header = Header::none;
    else if (fromPlus && path != QLatin1String("/dashboard"))
        chrome.header = Header::plusPushed;
    else if (shell_routes::isTabRoot(location))
        chrome.header = Header::topBar;
    else
        chrome.header = Header::secondary;
    return chrome;
}

QString settingsHeaderTitle(const QString &location)
{
    const QString path = AppRoutes::pathOf(location);
    if (path.startsWith(QLatin1String("/profile")))
        return pv::tr(QStringLiteral("Profil"));
    if (path.startsWith(QLatin1String("/sync")))
        return pv::tr(QStringLiteral("Synchronisation"));
    return pv::tr(QStringLiteral("Réglages"));
}

} // namespace pv
