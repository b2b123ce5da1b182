#include "app/notifications/shell_alert_look.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"

#include <QHash>
#include <QRegularExpression>

namespace pv {

namespace {
using Font = PvIconData::Font;
} // namespace

ShellAlertLook shellAlertLook(ShellAlertKind kind, qint64 reconnects, bool dark, bool inRows)
{
    switch (kind) {
    case ShellAlertKind::peppolInactive:
        return {QColor::fromRgba(dark ? PvFixed::violet400 : PvFixed::violet600), {0xF1E0, Font::faSolid},
                pv::tr("Peppol non activé"), pv::tr("Activez vos factures électroniques."), PV_TR_NOOP("Activer Peppol"),
                {0xF1E0, Font::faSolid}, "/peppol/inbox"};
    case ShellAlertKind::bankMissing:
        return {QColor::fromRgba(dark ? PvFixed::amber400 : PvFixed::amber700), {0xF19C, Font::faSolid},
                pv::tr("Compte bancaire manquant"), pv::tr("Requis pour vos factures et paiements."),
                PV_TR_NOOP("Connecter un compte bancaire"), {0xF19C, Font::faSolid}, "/integrations/bank-sync"};
    case ShellAlertKind::bankReconnect:
        return {QColor::fromRgba(dark ? PvFixed::red300 : PvFixed::red600), {0xF071, Font::faSolid},
                inRows ? pv::tr("Reconnexion bancaire requise") : pv::tr("Reconnexion requise"),
                reconnects < 2 ? pv::tr("Transactions non synchronisées.")
                               : pv::tr("{n} connexions à renouveler.", {{QStringLiteral("n"), reconnects}}),
                PV_TR_NOOP("Reconnecter"), {0xF021, Font::faSolid}, "/integrations/bank-sync"};
    }
    return {};
}

QColor heroAlertAccent(const QString &tone, bool dark)
{
    struct Pair
    {
        QRgb dark;
        QRgb light;
    };
    static const QHash<QString, Pair> tones{
        {QStringLiteral("violet"), {0xFFA78BFA, 0xFF7C3AED}}, {QStringLiteral("indigo"), {0xFFA5B4FC, 0xFF4F46E5}},
        {QStringLiteral("emerald"), {0xFF34D399, 0xFF047857}}, {QStringLiteral("sky"), {0xFF38BDF8, 0xFF0369A1}},
        {QStringLiteral("red"), {0xFFFCA5A5, 0xFFDC2626}},
    };
    const Pair pair = tones.value(tone, Pair{0xFFFBBF24, 0xFFB45309});
    return QColor::fromRgba(dark ? pair.dark : pair.light);
}

PvIconData heroAlertIcon(const QString &name)
{
    static const QHash<QString, PvIconData> icons{
        {QStringLiteral("scissors"), {0xF0C4, Font::faSolid}},   {QStringLiteral("stethoscope"), {0xF0F1, Font::faSolid}},
        {QStringLiteral("scales"), {0xF24E, Font::faSolid}},     {QStringLiteral("calculator"), {0xF1EC, Font::faSolid}},
        {QStringLiteral("sparkling"), {0xE2CA, Font::faSolid}},  {QStringLiteral("leaf"), {0xF06C, Font::faSolid}},
        {QStringLiteral("brush"), {0xF55D, Font::faSolid}},      {QStringLiteral("calendar-check"), {0xF274, Font::faRegular}},
    };
    static const QRegularExpression variant(QStringLiteral("-(line|fill)$"));
    static const QRegularExpression number(QStringLiteral("-\\d+$"));
    QString key = name.trimmed().toLower();
    if (key.startsWith(QLatin1String("ri-")))
        key = key.mid(3);
    key.remove(variant);
    key.remove(number);
    return icons.value(key, PvIconData{0xF0F3, Font::faRegular});
}

} // namespace pv
