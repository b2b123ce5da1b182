#include "app/notifications/shell_alert_look.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"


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

} // namespace pv
