#include "app/alerts/hero_alert_look.h"

#include "theme/pv_fixed_colors.h"
#include "ui/components/fa_icons.h"

#include <QHash>
#include <QRegularExpression>

namespace pv {

QColor heroAlertAccent(const QString &tone, bool darkSurface)
{
    struct Pair
    {
        QRgb dark;
        QRgb light;
    };
    static const QHash<QString, Pair> tones = {
        {QStringLiteral("violet"), {PvFixed::violet400, PvFixed::violet600}},
        {QStringLiteral("indigo"), {PvFixed::indigo300, PvFixed::indigo600}},
        {QStringLiteral("emerald"), {PvFixed::emerald400, PvFixed::emerald700}},
        {QStringLiteral("sky"), {PvFixed::sky400, PvFixed::sky700}},
        {QStringLiteral("red"), {PvFixed::red300, PvFixed::red600}},
    };
    const Pair pair = tones.value(tone, Pair{PvFixed::amber400, PvFixed::amber700});
    return QColor::fromRgba(darkSurface ? pair.dark : pair.light);
}

PvIconData heroAlertIcon(const QString &name)
{
    static const QRegularExpression variant(QStringLiteral("-(line|fill)$"));
    static const QRegularExpression number(QStringLiteral("-\\d+$"));
    QString key = name.trimmed().toLower();
    if (key.startsWith(QLatin1String("ri-")))
        key = key.mid(3);
    key.remove(variant);
    key.remove(number);
    struct Entry
    {
        const char *faName;
        const char *style;
    };
    static const QHash<QString, Entry> icons = {
        {QStringLiteral("scissors"), {"scissors", "solid"}},
        {QStringLiteral("stethoscope"), {"stethoscope", "solid"}},
        {QStringLiteral("scales"), {"scale-balanced", "solid"}},
        {QStringLiteral("calculator"), {"calculator", "solid"}},
        {QStringLiteral("sparkling"), {"wand-magic-sparkles", "solid"}},
        {QStringLiteral("leaf"), {"leaf", "solid"}},
        {QStringLiteral("brush"), {"paintbrush", "solid"}},
        {QStringLiteral("calendar-check"), {"calendar-check", "regular"}},
    };
    const auto bell = [] {
        return FaIcons::byName(QStringLiteral("bell"), QStringLiteral("regular")).value_or(FaIcons::kDefault);
    };
    const auto it = icons.constFind(key);
    if (it == icons.constEnd())
        return bell();
    return FaIcons::byName(QString::fromLatin1(it->faName), QString::fromLatin1(it->style)).value_or(bell());
}

ShellAlertCtaStyle heroAlertCtaStyle(const QString &tone, bool onPhoto)
{
    if (onPhoto)
        return ShellAlertCtaStyle::white;
    return tone == QLatin1String("amber") ? ShellAlertCtaStyle::warning : ShellAlertCtaStyle::brand;
}

} // namespace pv
