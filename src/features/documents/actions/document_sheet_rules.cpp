#include "features/documents/actions/document_menu_rules.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/sending/document_peppol_ui.h"

namespace pv::documents {

namespace {

using SheetRow = DocumentMenuRow;
using SheetAction = DocumentMenuAction;
using Group = DocumentActionGroupRows;
constexpr double kSheetCent = 0.009;

QString sheetText(const char *french) { return QString::fromUtf8(french); }

SheetRow sheetItem(const char *label, SheetAction action, int icon = 0)
{
    SheetRow row;
    row.label = sheetText(label);
    row.action = action;
    if (icon)
        row.icon = icon;
    return row;
}

SheetRow sheetInfo(const char *label, const QString &hint = {})
{
    SheetRow row;
    row.label = sheetText(label);
    row.hint = hint;
    row.enabled = false;
    row.wrapped = false;
    row.icon = 0xF023; // lock
    return row;
}

// Needs the server: the lock is the hint and disables the entry.
SheetRow sheetNetworked(const char *label, SheetAction action, const DocumentMenuConditions &c,
                        const QString &otherwise = {}, int icon = 0)
{
    SheetRow row = sheetItem(label, action, icon);
    row.enabled = !c.networkLock;
    row.hint = c.networkLock ? *c.networkLock : otherwise;
    return row;
}

SheetRow sheetPdf(const char *label, SheetAction action, const DocumentMenuConditions &c, const QString &otherwise,
                  int icon)
{
    SheetRow row = sheetItem(label, action, icon);
    row.wrapped = false;
    row.enabled = !c.pdfLock;
    row.hint = c.pdfLock ? *c.pdfLock : otherwise;
    return row;
}

const char *const kSheetBankHint = PV_TR_NOOP("Connectez votre banque pour pouvoir envoyer vos factures");

} // namespace

bool isAfterSalesSource(qint64 typeId) { return typeId == 1 || typeId == 2 || typeId == 4 || typeId == 12; }

std::vector<DocumentActionGroupRows> documentActionGroupRows(const DocumentActionTarget &t,
                                                             const DocumentMenuConditions &c)
{
    std::vector<Group> groups;
    if (t.trashed) {
        SheetRow restore = sheetItem(PV_TR_NOOP("Restaurer"), SheetAction::restore, 0xF2EA);
        restore.positive = true;
        groups.push_back({sheetText(PV_TR_NOOP("Corbeille")), 0xF1F8, 0xFF6B7280, false, {restore}});
        SheetRow purge = sheetItem(PV_TR_NOOP("Supprimer définitivement"), SheetAction::forceDelete, 0xF1F8);
        purge.danger = true;
        groups.push_back({sheetText(PV_TR_NOOP("Danger")), 0xF071, 0xFFEF4444, true, {purge}});
        return groups;
    }
    const qint64 id = t.typeId();

    if (t.pendingDuplicateReview && t.isStripe()) {
        Group g{sheetText(PV_TR_NOOP("Doublon Stripe")), 0xF0C5, 0xFFF59E0B, false, {}};
        SheetRow approve = sheetItem(PV_TR_NOOP("Approuver (garder)"), SheetAction::duplicateApprove);
        approve.positive = true;
        g.items.push_back(approve);
        if (t.existingDocumentId)
            g.items.push_back(sheetItem(PV_TR_NOOP("Fusionner avec existant"), SheetAction::duplicateMerge));
        SheetRow reject = sheetItem(PV_TR_NOOP("Rejeter (supprimer)"), SheetAction::duplicateReject);
        reject.danger = true;
        g.items.push_back(reject);
        groups.push_back(g);
    }

    {
        Group g{sheetText(PV_TR_NOOP("Livraison")), 0xF0D1, 0xFFF59E0B, false, {}};
        if (t.canDeliver())
            g.items.push_back(
                sheetNetworked(PV_TR_NOOP("Livrer (bon de livraison)"), SheetAction::deliver, c,
                               sheetText(t.hasDeliveries ? PV_TR_NOOP("Livrer le reste de la commande")
                                                         : PV_TR_NOOP("Le bon de livraison retire le stock"))));
        if (t.canInvoiceFromDeliveries())
            g.items.push_back(sheetNetworked(PV_TR_NOOP("Facturer depuis le(s) bon(s) de livraison"),
                                             SheetAction::invoiceFromNotes, c,
                                             sheetText(PV_TR_NOOP("Le stock n'est pas retiré une deuxième fois"))));
        if (t.canInvoiceDeliveryNote())
            g.items.push_back(
                sheetNetworked(PV_TR_NOOP("Facturer ce bon de livraison"), SheetAction::invoiceThisNote, c));
        if (id == 12 && t.deliveryCancelled)
            g.items.push_back(
                sheetInfo(PV_TR_NOOP("Bon de livraison annulé"), sheetText(PV_TR_NOOP("Il ne se modifie plus."))));
        if (id == 12 && t.deliveryInvoiced && !t.deliveryCancelled)
            g.items.push_back(
                sheetInfo(PV_TR_NOOP("Bon de livraison facturé"), sheetText(PV_TR_NOOP("La facture en dépend."))));
        if (!g.items.empty())
            groups.push_back(g);
    }

    {
        Group g{sheetText(PV_TR_NOOP("Envoyer")), 0xF1D8, 0xFF3B82F6, false, {}};
        SheetRow email = sheetItem(PV_TR_NOOP("Envoyer par e-mail"), SheetAction::sendEmail, 0xF0E0);
        email.enabled = !c.networkLock && t.hasParty;
        if (c.networkLock)
            email.hint = *c.networkLock;
        else if (c.ibanBlocks)
            email.hint = sheetText(kSheetBankHint);
        else if (t.hasParty)
            email.hint = t.partyEmail.value_or(QString());
        else
            email.hint = sheetText(PV_TR_NOOP("Aucun destinataire"));
        g.items.push_back(email);
        if (id != 7) {
            const DocumentPeppolUi ui = DocumentPeppolUi::of(t, c.ibanBlocks);
            SheetRow peppol = sheetItem(ui.kind == DocumentPeppolKind::error  ? PV_TR_NOOP("Erreur d'envoi Peppol")
                                        : ui.kind == DocumentPeppolKind::sent ? PV_TR_NOOP("Envoyé via Peppol")
                                                                              : PV_TR_NOOP("Envoyer via Peppol"),
                                        SheetAction::peppol);
            peppol.peppolGlyph = ui.kind == DocumentPeppolKind::error ? 0xFFEF4444 : ui.color;
            if (c.networkLock)
                peppol.hint = *c.networkLock;
            else if (ui.kind == DocumentPeppolKind::error)
                peppol.hint = peppolErrorMenuSubtitle(t);
            else if (ui.kind != DocumentPeppolKind::sendable)
                peppol.hint = ui.label;
            peppol.enabled = !c.networkLock && ui.actionable();
            g.items.push_back(peppol);
        }
        if (t.type && t.type->flow() == u"exit" && id != 7 && t.overdue())
            g.items.push_back(sheetNetworked(
                PV_TR_NOOP("Envoyer un rappel"), SheetAction::sendReminder, c,
                sheetText(c.ibanBlocks ? kSheetBankHint : PV_TR_NOOP("Rappel courtois, ferme ou mise en demeure")),
                0xF0F3));
        if (t.type && t.type->supportsSignature())
            g.items.push_back(t.isSigned ? sheetNetworked(PV_TR_NOOP("Certificat de signature"),
                                                          SheetAction::signatureCertificate, c, {}, 0xF5B7)
                                         : sheetNetworked(PV_TR_NOOP("Demander signature"),
                                                          SheetAction::requestSignature, c, {}, 0xF5B7));
        if (t.canMarkSent())
            g.items.push_back(sheetNetworked(PV_TR_NOOP("Marquer comme envoyé (manuel)"), SheetAction::markSent, c,
                                             sheetText(PV_TR_NOOP("Aucun e-mail ne sera envoyé"))));
        if (!t.submittedToFiduciary && !t.isProvisional)
            g.items.push_back(sheetNetworked(PV_TR_NOOP("Envoyer au comptable"), SheetAction::toggleSubmitted, c,
                                             sheetText(PV_TR_NOOP("Transmettre à votre fiduciaire"))));
        if (t.submittedToFiduciary)
            g.items.push_back(sheetInfo(PV_TR_NOOP("Transmis au comptable")));
        groups.push_back(g);
    }

    {
        Group g{sheetText(PV_TR_NOOP("Paiement")), 0xF53A, 0xFF16A34A, false, {}};
        const bool due = t.remaining > kSheetCent;
        if (t.canMarkPaid() && due) {
            SheetRow quick = sheetItem(PV_TR_NOOP("Marquer payé · aujourd'hui"), SheetAction::quickMarkPaid);
            quick.wrapped = false;
            quick.hint =
                pv::tr(QStringLiteral("Solde {amount}, virement, annulable"), {{"amount", fmtMoney(t.remaining)}});
            g.items.push_back(quick);
        }
        if (id == 2 || id == 3 || id == 4 || id == 5 || id == 6 || id == 7) {
            SheetRow pay =
                sheetItem(due ? PV_TR_NOOP("Ajouter un paiement") : PV_TR_NOOP("Paiements"), SheetAction::addPayment);
            pay.hint = due ? pv::tr(QStringLiteral("Reste dû {amount}"), {{"amount", fmtMoney(t.remaining)}})
                           : pv::tr(QStringLiteral("Payé {amount}"), {{"amount", fmtMoney(t.paid)}});
            g.items.push_back(pay);
        }
        if (t.canMarkPaid())
            g.items.push_back(sheetNetworked(PV_TR_NOOP("Marquer comme payé"), SheetAction::markPaid, c,
                                             sheetText(PV_TR_NOOP("Régularisation automatique du solde"))));
        if (id == 2 && !t.canMarkSent() && !t.canMarkPaid() && !t.canCancel())
            g.items.push_back(sheetInfo(PV_TR_NOOP("Statut final"),
                                        sheetText(PV_TR_NOOP("Une note de crédit est nécessaire pour modifier."))));
        if (!g.items.empty())
            groups.push_back(g);
    }

    {
        Group g{sheetText(PV_TR_NOOP("Document")), 0xF15B, 0xFF6366F1, false, {}};
        if (c.includeView) {
            SheetRow view = sheetItem(PV_TR_NOOP("Voir les détails"), SheetAction::view, 0xF06E);
            view.wrapped = false;
            g.items.push_back(view);
        }
        if (!t.canEdit || id == 12)
            g.items.push_back(sheetInfo(PV_TR_NOOP("Modification verrouillée"),
                                        id == 12 ? sheetText(PV_TR_NOOP("Un bon de livraison se corrige en l'annulant "
                                                                        "(remise en stock) puis en livrant à nouveau."))
                                                 : t.deleteLockReason.value_or(QString())));
        if (t.canEdit && id != 12) {
            SheetRow edit = sheetItem(PV_TR_NOOP("Modifier"), SheetAction::edit, 0xF304);
            edit.wrapped = false;
            g.items.push_back(edit);
        }
        if (t.type && t.type->canCreate()) {
            SheetRow duplicate = sheetItem(PV_TR_NOOP("Dupliquer"), SheetAction::duplicate, 0xF24D);
            duplicate.wrapped = false;
            duplicate.enabled = !t.isProvisional;
            duplicate.hint = c.pdfLock.value_or(QString());
            g.items.push_back(duplicate);
        }
        if (t.canEdit) {
            for (const ConversionOption &option : t.conversions()) {
                SheetRow row = sheetNetworked("", SheetAction::convert, c,
                                              sheetText(PV_TR_NOOP("Un nouveau document sera créé")), option.icon);
                row.label = pv::tr(QStringLiteral("Convertir en {target}"), {{"target", pv::tr(option.label)}});
                row.conversion = option;
                g.items.push_back(row);
            }
        }
        if (id == 2)
            g.items.push_back(sheetNetworked(PV_TR_NOOP("Générer la note de crédit"), SheetAction::creditNote, c));
        if (id == 7)
            g.items.push_back(sheetNetworked(t.total >= 0 ? PV_TR_NOOP("Lier des notes de crédit")
                                                          : PV_TR_NOOP("Lier à des factures d'achat"),
                                             SheetAction::purchaseLinks, c));
        g.items.push_back(sheetPdf(PV_TR_NOOP("Imprimer"), SheetAction::print, c,
                                   sheetText(PV_TR_NOOP("Dialogue d'impression")), 0xF02F));
        g.items.push_back(
            sheetPdf(PV_TR_NOOP("Télécharger le PDF"), SheetAction::download, c, safePdfFileName(t.number), 0xF019));
        g.items.push_back(sheetPdf(PV_TR_NOOP("Partager"), SheetAction::share, c,
                                   sheetText(PV_TR_NOOP("AirDrop, Messages, Mail…")), 0xF1E0));
        SheetRow xml = sheetNetworked(PV_TR_NOOP("Exporter XML"), SheetAction::exportXml, c, {}, 0xF1C9);
        xml.wrapped = false;
        g.items.push_back(xml);
        groups.push_back(g);
    }

    if (c.afterSalesEnabled && isAfterSalesSource(id) && !t.isProvisional) {
        SheetRow sav = sheetNetworked(PV_TR_NOOP("Ouvrir un ticket SAV"), SheetAction::afterSales, c,
                                      sheetText(PV_TR_NOOP("Produit défectueux, retour, réparation")));
        sav.wrapped = false;
        groups.push_back({sheetText(PV_TR_NOOP("SAV")), 0xF7D9, 0xFF7C3AED, false, {sav}});
    }

    {
        Group g{sheetText(PV_TR_NOOP("Danger")), 0xF071, 0xFFEF4444, true, {}};
        if (t.canCancel()) {
            SheetRow cancel = sheetNetworked(PV_TR_NOOP("Marquer comme annulée"), SheetAction::cancel, c);
            cancel.danger = true;
            g.items.push_back(cancel);
        }
        if (t.canInvoiceDeliveryNote()) {
            SheetRow cancel = sheetNetworked(PV_TR_NOOP("Annuler le bon de livraison"), SheetAction::cancelNote, c,
                                             sheetText(PV_TR_NOOP("Remise en stock")));
            cancel.danger = true;
            g.items.push_back(cancel);
        }
        if (t.canDelete) {
            SheetRow remove = sheetItem(PV_TR_NOOP("Supprimer"), SheetAction::remove, 0xF1F8);
            remove.danger = true;
            remove.hint = sheetText(PV_TR_NOOP("Déplacé dans la corbeille, restaurable"));
            g.items.push_back(remove);
        } else {
            g.items.push_back(sheetInfo(PV_TR_NOOP("Suppression verrouillée"),
                                        t.deleteLockReason && !t.deleteLockReason->isEmpty()
                                            ? *t.deleteLockReason
                                            : sheetText(PV_TR_NOOP("Document payé, envoyé ou transmis via Peppol : "
                                                                   "suppression impossible."))));
        }
        groups.push_back(g);
    }
    return groups;
}

} // namespace pv::documents
