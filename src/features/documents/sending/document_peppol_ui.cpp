#include "features/documents/sending/document_peppol_ui.h"

#include "core/i18n/pv_i18n.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/sending/iban_guard.h"

namespace pv::documents {

namespace {
constexpr QRgb kRed = 0xFFEF4444;
constexpr QRgb kIndigo = 0xFF6366F1;
constexpr QRgb kGrey = 0xFF9CA3AF;
constexpr QRgb kPale = 0xFFD1D5DB;

DocumentPeppolUi unavailable(const char *label)
{
    return {DocumentPeppolKind::unavailable, QString::fromUtf8(label), kPale};
}
} // namespace

bool DocumentPeppolUi::isInError(const DocumentActionTarget &target)
{
    if (target.peppolInError)
        return true;
    const QString state = target.peppolState.value_or(QString()).toLower();
    if (state == u"error" || state == u"invalid" || state == u"failed")
        return true;
    return state == u"refused" && !target.peppolRetry;
}

DocumentPeppolUi DocumentPeppolUi::of(const DocumentActionTarget &target)
{
    return of(target, IbanGuard::instance().blocks(target));
}

DocumentPeppolUi DocumentPeppolUi::of(const DocumentActionTarget &target, bool ibanBlocks)
{
    if (isInError(target))
        return {DocumentPeppolKind::error, QString::fromUtf8(PV_TR_NOOP("Erreur d'envoi Peppol")), kRed};
    if (target.peppolSent)
        return {DocumentPeppolKind::sent, QString::fromUtf8(PV_TR_NOOP("Envoyé via Peppol")), kIndigo};
    if (target.trashed)
        return unavailable(PV_TR_NOOP("Document dans la corbeille"));
    if (target.typeId() == 7)
        return unavailable(PV_TR_NOOP("Les achats ne s'envoient pas via Peppol"));
    if (target.type && target.type->flow() != u"exit" && target.typeId() != 5)
        return unavailable(PV_TR_NOOP("Ce type de document ne transite pas par Peppol"));
    if (target.isCancelled())
        return unavailable(PV_TR_NOOP("Document annulé"));
    if (!target.hasParty)
        return unavailable(PV_TR_NOOP("Aucun client associé"));
    const QString lock = target.peppolLockReason.value_or(QString());
    if (lock == u"period")
        return unavailable(PV_TR_NOOP("Exercice déjà transmis au comptable (avant 2026) : envoi Peppol verrouillé"));
    if (lock == u"imported")
        return unavailable(PV_TR_NOOP("Facture importée dans Pelvaro (OCR, PDF d'origine ou comptabilité) : émise "
                                      "ailleurs, envoi Peppol verrouillé"));
    if (lock == u"activation")
        return unavailable(PV_TR_NOOP("Facture émise avant l'activation de Peppol sur cette boutique : transmise "
                                      "autrement, envoi Peppol verrouillé"));
    if (target.peppolCanSend && ibanBlocks)
        return {DocumentPeppolKind::ibanBlocked,
                QString::fromUtf8(PV_TR_NOOP("Connectez votre banque pour pouvoir envoyer vos factures")), kPale};
    if (target.peppolCanSend)
        return {DocumentPeppolKind::sendable, QString::fromUtf8(PV_TR_NOOP("Envoyer via Peppol")), kGrey};
    return unavailable(PV_TR_NOOP("Client sans identifiant Peppol"));
}

QString peppolErrorMenuSubtitle(const DocumentActionTarget &target)
{
    if (target.peppolRetry) {
        const auto &retry = *target.peppolRetry;
        const QString title = retry.error && retry.error->title ? retry.error->title->trimmed() : QString();
        if (!title.isEmpty())
            return title;
        const QString message = retry.message.value_or(QString()).trimmed();
        if (!retry.canRetry && !message.isEmpty())
            return message;
    }
    return QString::fromUtf8(PV_TR_NOOP("Voir le détail et renvoyer"));
}

} // namespace pv::documents
