#include "app/routing/legacy_settings_redirect.h"

#include <QHash>
#include <QStringList>
#include <QUrlQuery>

namespace pv {

namespace {

const QStringList &sections()
{
    static const QStringList list{
        QStringLiteral("general"),      QStringLiteral("enterprise"),    QStringLiteral("beneficiaries"),
        QStringLiteral("branding"),     QStringLiteral("signature"),     QStringLiteral("email_signatures"),
        QStringLiteral("contact"),      QStringLiteral("hours"),         QStringLiteral("social"),
        QStringLiteral("documents"),    QStringLiteral("legal"),         QStringLiteral("peppol"),
        QStringLiteral("wallet"),       QStringLiteral("accounting"),    QStringLiteral("place"),
        QStringLiteral("routesheets"),  QStringLiteral("pos"),           QStringLiteral("pos-employees"),
        QStringLiteral("banking"),      QStringLiteral("smtp"),          QStringLiteral("warehouses"),
        QStringLiteral("vehicles"),     QStringLiteral("vcard"),         QStringLiteral("sidebar"),
        QStringLiteral("desktop"),      QStringLiteral("activity_log"),
    };
    return list;
}

const QHash<QString, QString> &legacySettingsAliases()
{
    static const QHash<QString, QString> map{
        {QStringLiteral("shop"), QStringLiteral("general")},
        {QStringLiteral("company"), QStringLiteral("general")},
        {QStringLiteral("informations"), QStringLiteral("general")},
        {QStringLiteral("bce"), QStringLiteral("enterprise")},
        {QStringLiteral("ubo"), QStringLiteral("beneficiaries")},
        {QStringLiteral("identity"), QStringLiteral("branding")},
        {QStringLiteral("logo"), QStringLiteral("branding")},
        {QStringLiteral("email-signature"), QStringLiteral("signature")},
        {QStringLiteral("email-signatures"), QStringLiteral("signature")},
        {QStringLiteral("email_signature"), QStringLiteral("signature")},
        {QStringLiteral("signatures"), QStringLiteral("signature")},
        {QStringLiteral("opening-hours"), QStringLiteral("hours")},
        {QStringLiteral("socials"), QStringLiteral("social")},
        {QStringLiteral("social-networks"), QStringLiteral("social")},
        {QStringLiteral("document"), QStringLiteral("documents")},
        {QStringLiteral("document-settings"), QStringLiteral("documents")},
        {QStringLiteral("invoice-builder"), QStringLiteral("documents")},
        {QStringLiteral("legal-documents"), QStringLiteral("legal")},
        {QStringLiteral("terms"), QStringLiteral("legal")},
        {QStringLiteral("peppol-settings"), QStringLiteral("peppol")},
        {QStringLiteral("e-invoicing"), QStringLiteral("peppol")},
        {QStringLiteral("route-sheets"), QStringLiteral("routesheets")},
        {QStringLiteral("route_sheets"), QStringLiteral("routesheets")},
        {QStringLiteral("pos_employees"), QStringLiteral("pos-employees")},
        {QStringLiteral("employees"), QStringLiteral("pos-employees")},
        {QStringLiteral("bank"), QStringLiteral("banking")},
        {QStringLiteral("banks"), QStringLiteral("banking")},
        {QStringLiteral("bank-accounts"), QStringLiteral("banking")},
        {QStringLiteral("bankaccounts"), QStringLiteral("banking")},
        {QStringLiteral("mail"), QStringLiteral("smtp")},
        {QStringLiteral("warehouse"), QStringLiteral("warehouses")},
        {QStringLiteral("vehicle"), QStringLiteral("vehicles")},
        {QStringLiteral("menu"), QStringLiteral("sidebar")},
        {QStringLiteral("activity-log"), QStringLiteral("activity_log")},
        {QStringLiteral("activity-logs"), QStringLiteral("activity_log")},
        {QStringLiteral("activity_logs"), QStringLiteral("activity_log")},
        {QStringLiteral("logs"), QStringLiteral("activity_log")},
    };
    return map;
}

const QHash<QString, QString> &otherTargets()
{
    static const QHash<QString, QString> map{
        {QStringLiteral("integrations"), QStringLiteral("/integrations")},
        {QStringLiteral("api-keys"), QStringLiteral("/api-keys")},
        {QStringLiteral("apikeys"), QStringLiteral("/api-keys")},
        {QStringLiteral("api"), QStringLiteral("/api-keys")},
        {QStringLiteral("bank-sync"), QStringLiteral("/integrations/bank-sync")},
        {QStringLiteral("security"), QStringLiteral("/profile/edit?tab=security")},
        {QStringLiteral("two-factor"), QStringLiteral("/profile/edit?tab=security")},
        {QStringLiteral("2fa"), QStringLiteral("/profile/edit?tab=security")},
        {QStringLiteral("password"), QStringLiteral("/profile/edit?tab=security")},
        {QStringLiteral("pin"), QStringLiteral("/profile/edit?tab=security")},
        {QStringLiteral("notifications"), QStringLiteral("/profile/edit?tab=notifications")},
        {QStringLiteral("preferences"), QStringLiteral("/profile/edit?tab=preferences")},
        {QStringLiteral("profile"), QStringLiteral("/profile/edit")},
        {QStringLiteral("account"), QStringLiteral("/profile/edit")},
    };
    return map;
}

// Canonical names are plain lower-case words: nothing to escape.
QString sectionLocation(const QString &section)
{
    return QStringLiteral("/settings/shop/edit?section=") + section;
}

std::optional<QString> sectionLocationFor(const QString &name)
{
    if (auto section = shopSettingsSectionFor(name))
        return sectionLocation(*section);
    return std::nullopt;
}

} // namespace

std::optional<QString> shopSettingsSectionFor(const QString &name)
{
    const QString key = name.trimmed().toLower();
    if (key.isEmpty())
        return std::nullopt;
    if (sections().contains(key))
        return key;
    if (auto it = legacySettingsAliases().constFind(key); it != legacySettingsAliases().constEnd())
        return *it;
    QString underscored = key;
    underscored.replace(QLatin1Char('-'), QLatin1Char('_'));
    if (sections().contains(underscored))
        return underscored;
    QString dashed = key;
    dashed.replace(QLatin1Char('_'), QLatin1Char('-'));
    if (sections().contains(dashed))
        return dashed;
    return std::nullopt;
}

std::optional<QString> legacySettingsRedirect(const QUrl &location)
{
    QString path = location.path(QUrl::FullyDecoded);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return std::nullopt;

    if (path == QLatin1String("/settings/shop/edit")) {
        const QUrlQuery query(location);
        const QString written = query.queryItemValue(QStringLiteral("section"), QUrl::FullyDecoded);
        if (query.hasQueryItem(QStringLiteral("section")) && !written.isEmpty()) {
            const auto section = shopSettingsSectionFor(written);
            if (section && *section != written)
                return sectionLocation(*section);
            return std::nullopt;
        }
        return sectionLocationFor(location.fragment(QUrl::FullyDecoded));
    }

    const QString &first = segments.at(0);
    if (first == QLatin1String("settings")) {
        if (segments.size() == 1)
            return QStringLiteral("/settings/shop/edit");
        const QString &second = segments.at(1);
        if (second == QLatin1String("vat-deduction"))
            return std::nullopt;
        if (second == QLatin1String("shop")) {
            if (segments.size() == 2)
                return QStringLiteral("/settings/shop/edit");
            if (auto found = sectionLocationFor(segments.at(2)))
                return found;
            if (segments.at(2) == QLatin1String("taxes"))
                return QStringLiteral("/settings/vat-deduction");
            return std::nullopt;
        }
        if (auto found = sectionLocationFor(second))
            return found;
        if (auto it = otherTargets().constFind(second); it != otherTargets().constEnd())
            return *it;
        return std::nullopt;
    }
    if (first == QLatin1String("documents")) {
        if (segments.size() >= 2 && segments.at(1) == QLatin1String("settings"))
            return sectionLocation(QStringLiteral("documents"));
        return std::nullopt;
    }
    if (first == QLatin1String("profile")) {
        if (segments.size() == 1)
            return QStringLiteral("/profile/edit");
        const QString &second = segments.at(1);
        if (second == QLatin1String("security") || second == QLatin1String("two-factor")
            || second == QLatin1String("password"))
            return QStringLiteral("/profile/edit?tab=security");
        if (second == QLatin1String("notifications"))
            return QStringLiteral("/profile/edit?tab=notifications");
        if (second == QLatin1String("preferences"))
            return QStringLiteral("/profile/edit?tab=preferences");
        if (second == QLatin1String("signature"))
            return sectionLocation(QStringLiteral("signature"));
        return std::nullopt;
    }
    if (first == QLatin1String("security") || first == QLatin1String("two-factor")) {
        if (segments.size() == 1)
            return QStringLiteral("/profile/edit?tab=security");
        return std::nullopt;
    }
    if (first == QLatin1String("peppol")) {
        if (segments.size() == 2 && segments.at(1) == QLatin1String("settings"))
            return sectionLocation(QStringLiteral("peppol"));
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace pv
