#include "features/api_keys/api_reference.h"

#include "core/i18n/pv_i18n.h"
#include "core/links/web_addresses.h"
#include "features/api_keys/api_keys_style.h"
#include "theme/pv_theme.h"
#include "ui/components/toast.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace pv::api_keys {

QString apiHostUrl()
{
    return WebAddresses::publicApiHost().toString(QUrl::StripTrailingSlash);
}

QString apiBaseUrl() { return apiHostUrl() + QStringLiteral("/api/v1"); }

QString apiResourceLabel(const QString &resource)
{
    if (resource == QLatin1String("customers"))
        return pv::tr(QStringLiteral("Clients"));
    if (resource == QLatin1String("suppliers"))
        return pv::tr(QStringLiteral("Fournisseurs"));
    if (resource == QLatin1String("documents"))
        return pv::tr(QStringLiteral("Documents"));
    if (resource == QLatin1String("products"))
        return pv::tr(QStringLiteral("Produits"));
    if (resource == QLatin1String("product_categories"))
        return pv::tr(QStringLiteral("Catégories"));
    return resource;
}

PvIconData apiResourceIcon(const QString &resource)
{
    using F = PvIconData::Font;
    if (resource == QLatin1String("customers"))
        return {0xF007, F::faRegular};
    if (resource == QLatin1String("suppliers"))
        return {0xF0D1, F::faSolid}; // the free regular set has no truck
    if (resource == QLatin1String("documents"))
        return {0xF15C, F::faRegular};
    if (resource == QLatin1String("products"))
        return {0xF290, F::faSolid};
    if (resource == QLatin1String("product_categories"))
        return {0xF07B, F::faRegular};
    return {0xF1B2, F::faSolid};
}

QString apiMethodLabel(const QString &method)
{
    if (method == QLatin1String("GET"))
        return pv::tr(QStringLiteral("Récupérer des données"));
    if (method == QLatin1String("POST"))
        return pv::tr(QStringLiteral("Créer une ressource"));
    if (method == QLatin1String("PUT"))
        return pv::tr(QStringLiteral("Mettre à jour une ressource"));
    if (method == QLatin1String("DELETE"))
        return pv::tr(QStringLiteral("Supprimer une ressource"));
    return method;
}

std::pair<QColor, QColor> apiMethodColors(const QWidget *context, const QString &method)
{
    const PvTheme &t = PvTheme::of(context);
    struct Hue
    {
        const char *method;
        QRgb dark, light, base;
    };
    static constexpr Hue kHues[] = {
        {"GET", PvFixed::emerald300, PvFixed::emerald600, PvFixed::emerald500},
        {"POST", PvFixed::blue300, PvFixed::blue600, PvFixed::blue500},
        {"PUT", PvFixed::amber400, PvFixed::amber600, PvFixed::amber500},
        {"DELETE", PvFixed::red400, PvFixed::red600, PvFixed::red500},
    };
    const qreal tint = t.isDark ? 0.18 : 0.10;
    for (const Hue &hue : kHues) {
        if (method == QLatin1String(hue.method)) {
            QColor base = ApiStyle::of(hue.base);
            base.setAlphaF(tint);
            return {ApiStyle::of(t.isDark ? hue.dark : hue.light), base};
        }
    }
    QColor grey = ApiStyle::of(PvFixed::gray500);
    grey.setAlphaF(tint);
    return {t.textMuted, grey};
}

QString apiMethodNote() { return pv::tr(QStringLiteral("Accordable, mais aucun endpoint /api/v1 n'accepte DELETE aujourd'hui.")); }

const QStringList &apiExampleRequests()
{
    static const QStringList requests = {QStringLiteral("GET /api/v1/me"), QStringLiteral("GET /api/v1/documents/invoices"),
                                         QStringLiteral("POST /api/v1/customers"), QStringLiteral("GET /api/v1/products")};
    return requests;
}

void apiCopy(QWidget *context, const QString &text, const QString &message)
{
    QPointer<QWidget> guard(context);
    QGuiApplication::clipboard()->setText(text);
    if (!guard)
        return;
    PvToast::show(guard, message.isEmpty() ? pv::tr(QStringLiteral("Copié !")) : message);
}

} // namespace pv::api_keys
