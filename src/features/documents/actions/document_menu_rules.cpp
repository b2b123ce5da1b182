#include "features/documents/actions/document_menu_rules.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/sending/document_peppol_ui.h"

namespace pv::documents {

namespace {

using Row = DocumentMenuRow;
using A = DocumentMenuAction;
constexpr double kMenuCent = 0.009;
constexpr QRgb kPeppolIndigo = 0xFF4F46E5;

QString menuText(const char *french) { return QString::fromUtf8(french); }

Row item(const char *label, A action)
{
    Row row;
    row.label = menuText(label);
    row.action = action;
    return row;
}

Row infoRow(const char *label)
{
    Row row;
    row.label = menuText(label);
    row.enabled = false;
    row.wrapped = false;
    return row;
}

Row section(const char *label)
{
    Row row;
    row.kind = Row::Kind::section;
    row.label = menuText(label);
    return row;
}

Row divider()
{
    Row row;
    row.kind = Row::Kind::divider;
    return row;
}

// An entry that needs the server: the lock is its hint and disables it.
Row networked(const char *label, A action, const DocumentMenuConditions &c, const char *otherwise = nullptr)
{
    Row row = item(label, action);
    row.enabled = !c.networkLock;
    if (c.networkLock)
        row.hint = *c.networkLock;
    else if (otherwise)
        row.hint = menuText(otherwise);
    return row;
}

Row pdfEntry(const char *label, A action, const DocumentActionTarget &t, const DocumentMenuConditions &c)
{
    Row row = item(label, action);
    row.wrapped = false;
    row.enabled = !c.pdfLock;
    if (c.pdfLock)
        row.hint = *c.pdfLock;
    else if (t.isProvisional)
        row.hint = menuText(PV_TR_NOOP("PDF provisoire généré sur l'appareil"));
    return row;
}

void trashedRows(std::vector<Row> &rows)
{
    Row restore = item(PV_TR_NOOP("Restaurer"), A::restore);
    restore.positive = true;
    rows.push_back(restore);
    Row purge = item(PV_TR_NOOP("Supprimer définitivement"), A::forceDelete);
    purge.danger = true;
    rows.push_back(purge);
}

void duplicateRows(std::vector<Row> &rows, const DocumentActionTarget &t)
{
    if (!t.pendingDuplicateReview || !t.isStripe())
        return;
    rows.push_back(section(PV_TR_NOOP("Doublon Stripe")));
    Row approve = item(PV_TR_NOOP("Approuver (garder)"), A::duplicateApprove);
    approve.positive = true;
    rows.push_back(approve);
    if (t.existingDocumentId)
        rows.push_back(item(PV_TR_NOOP("Fusionner avec existant"), A::duplicateMerge));
    Row reject = item(PV_TR_NOOP("Rejeter (supprimer)"), A::duplicateReject);
    reject.danger = true;
    rows.push_back(reject);
    rows.push_back(divider());
}

void deliveryRows(std::vector<Row> &rows, const DocumentActionTarget &t, const DocumentMenuConditions &c)
{
    const bool note = t.typeId() == 12;
    if (!t.canDeliver() && !t.canInvoiceFromDeliveries() && !t.canInvoiceDeliveryNote() &&
        !(note && (t.deliveryCancelled || t.deliveryInvoiced)))
        return;
    rows.push_back(section(PV_TR_NOOP("Livraison")));
    if (t.canDeliver())
        rows.push_back(networked(PV_TR_NOOP("Livrer (bon de livraison)"), A::deliver, c,
                                 t.hasDeliveries ? PV_TR_NOOP("Livrer le reste de la commande")
                                                 : PV_TR_NOOP("Le bon de livraison retire le stock")));
    if (t.canInvoiceFromDeliveries())
        rows.push_back(networked(PV_TR_NOOP("Facturer depuis le(s) bon(s) de livraison"), A::invoiceFromNotes, c,
                                 PV_TR_NOOP("Le stock n'est pas retiré une deuxième fois")));
    if (t.canInvoiceDeliveryNote()) {
        rows.push_back(networked(PV_TR_NOOP("Facturer ce bon de livraison"), A::invoiceThisNote, c));
        Row cancel =
            networked(PV_TR_NOOP("Annuler le bon de livraison"), A::cancelNote, c, PV_TR_NOOP("Remise en stock"));
        cancel.danger = true;
        rows.push_back(cancel);
    }
    if (note && t.deliveryCancelled)
        rows.push_back(infoRow(PV_TR_NOOP("Bon de livraison annulé : il ne se modifie plus.")));
    if (note && t.deliveryInvoiced && !t.deliveryCancelled)
        rows.push_back(infoRow(PV_TR_NOOP("Bon de livraison facturé : la facture en dépend.")));
    rows.push_back(divider());
}

void paymentRows(std::vector<Row> &rows, const DocumentActionTarget &t)
{
    const bool due = t.remaining > kMenuCent;
    if (t.canMarkPaid() && due) {
        Row quick = item(PV_TR_NOOP("Marquer payé · aujourd'hui"), A::quickMarkPaid);
        quick.wrapped = false; // the quick payment refreshes by itself
        quick.hint = pv::tr(QStringLiteral("Solde {amount}, virement, annulable"), {{"amount", fmtMoney(t.remaining)}});
        rows.push_back(quick);
    }
    if (t.acceptsPayments() && t.typeId() != 12) {
        rows.push_back(item(due ? PV_TR_NOOP("Ajouter un paiement") : PV_TR_NOOP("Paiements"), A::addPayment));
        rows.push_back(divider());
    }
}

void statusRows(std::vector<Row> &rows, const DocumentActionTarget &t, const DocumentMenuConditions &c)
{
    if (t.typeId() != 2)
        return;
    if (t.canMarkSent())
        rows.push_back(networked(PV_TR_NOOP("Marquer comme envoyé (manuel)"), A::markSent, c));
    if (t.canMarkPaid())
        rows.push_back(networked(PV_TR_NOOP("Marquer comme payé"), A::markPaid, c));
    if (t.canCancel())
        rows.push_back(networked(PV_TR_NOOP("Marquer comme annulée"), A::cancel, c));
    if (!t.canMarkSent() && !t.canMarkPaid() && !t.canCancel())
        rows.push_back(infoRow(PV_TR_NOOP("Statut final : une note de crédit est nécessaire pour modifier.")));
}

const char *const kBankHint = PV_TR_NOOP("Connectez votre banque pour pouvoir envoyer vos factures");

void reminderRows(std::vector<Row> &rows, const DocumentActionTarget &t, const DocumentMenuConditions &c)
{
    if (!t.type || t.type->flow() != u"exit" || !t.overdue())
        return;
    rows.push_back(networked(PV_TR_NOOP("Envoyer un rappel"), A::sendReminder, c, c.ibanBlocks ? kBankHint : nullptr));
}

void editRows(std::vector<Row> &rows, const DocumentActionTarget &t, const DocumentMenuConditions &c)
{
    if (t.typeId() == 12) {
        Row locked = infoRow(PV_TR_NOOP("Modification verrouillée"));
        locked.hint = menuText(
            PV_TR_NOOP("Un bon de livraison se corrige en l'annulant (remise en stock) puis en livrant à nouveau."));
        rows.push_back(locked);
    } else if (t.canEdit) {
        Row edit = item(PV_TR_NOOP("Modifier"), A::edit);
        edit.wrapped = false;
        rows.push_back(edit);
    } else {
        rows.push_back(infoRow(PV_TR_NOOP("Modification verrouillée")));
    }
    if (c.includeView) {
        Row view = item(PV_TR_NOOP("Voir les détails"), A::view);
        view.wrapped = false;
        rows.push_back(view);
    }
}

Row peppolRow(const DocumentActionTarget &t, const DocumentMenuConditions &c)
{
    const DocumentPeppolUi ui = DocumentPeppolUi::of(t, c.ibanBlocks);
    const char *label = ui.kind == DocumentPeppolKind::error  ? PV_TR_NOOP("Erreur d'envoi Peppol")
                        : ui.kind == DocumentPeppolKind::sent ? PV_TR_NOOP("Envoyé via Peppol")
                                                              : PV_TR_NOOP("Envoyer via Peppol");
    Row row = item(label, A::peppol);
    const bool sendable = ui.kind == DocumentPeppolKind::sendable;
    row.peppolGlyph = sendable && !c.networkLock ? kPeppolIndigo : ui.color;
    if (c.networkLock)
        row.hint = *c.networkLock;
    else if (ui.kind == DocumentPeppolKind::error)
        row.hint = peppolErrorMenuSubtitle(t);
    else if (!sendable)
        row.hint = ui.label;
    row.enabled = !c.networkLock && ui.actionable();
    return row;
}

void sendingRows(std::vector<Row> &rows, const DocumentActionTarget &t, const DocumentMenuConditions &c)
{
    const bool exitFlow = t.type && t.type->flow() == u"exit";
    Row email = item(PV_TR_NOOP("Envoyer par e-mail"), A::sendEmail);
    email.enabled = !c.networkLock && t.hasParty;
    if (c.networkLock)
        email.hint = *c.networkLock;
    else if (c.ibanBlocks)
        email.hint = menuText(kBankHint);
    else if (!t.hasParty)
        email.hint = menuText(PV_TR_NOOP("Aucun destinataire"));
    rows.push_back(email);
    if (exitFlow)
        rows.push_back(pdfEntry(PV_TR_NOOP("Télécharger"), A::download, t, c));
    rows.push_back(pdfEntry(PV_TR_NOOP("Imprimer"), A::print, t, c));
    Row xml = networked(PV_TR_NOOP("Exporter XML"), A::exportXml, c);
    xml.wrapped = false;
    rows.push_back(xml);

    const QList<ConversionOption> conversions = t.conversions();
    if (!conversions.isEmpty() && t.canEdit) {
        rows.push_back(divider());
        rows.push_back(section(PV_TR_NOOP("Convertir en")));
        for (const ConversionOption &option : conversions) {
            Row row = networked("", A::convert, c);
            row.label = option.label;
            row.icon = option.icon;
            row.conversion = option;
            rows.push_back(row);
        }
    }
    if (t.typeId() == 2)
        rows.push_back(networked(PV_TR_NOOP("Générer la note de crédit"), A::creditNote, c));
    if (t.type && t.type->canCreate()) {
        Row duplicate = item(PV_TR_NOOP("Dupliquer"), A::duplicate);
        duplicate.wrapped = false;
        duplicate.enabled = !t.isProvisional;
        if (t.isProvisional)
            duplicate.hint = menuText(PV_TR_NOOP("Document provisoire : disponible après validation par le serveur"));
        rows.push_back(duplicate);
    }
    const qint64 id = t.typeId();
    if (c.afterSalesEnabled && !t.isProvisional && (id == 1 || id == 2 || id == 4 || id == 12)) {
        Row sav = networked(PV_TR_NOOP("Ouvrir un ticket SAV"), A::afterSales, c);
        sav.wrapped = false;
        rows.push_back(sav);
    }
    rows.push_back(divider());
    if (t.type && t.type->supportsSignature())
        rows.push_back(t.isSigned ? networked(PV_TR_NOOP("Certificat de signature"), A::signatureCertificate, c)
                                  : networked(PV_TR_NOOP("Demander signature"), A::requestSignature, c));
    if (!exitFlow)
        rows.push_back(pdfEntry(PV_TR_NOOP("Télécharger"), A::download, t, c));
    if (id == 7)
        rows.push_back(
            networked(t.total < 0 ? PV_TR_NOOP("Lier à des factures d'achat") : PV_TR_NOOP("Lier des notes de crédit"),
                      A::purchaseLinks, c));
    if (id != 7)
        rows.push_back(peppolRow(t, c));
    if (t.canDelete) {
        Row remove = item(PV_TR_NOOP("Supprimer"), A::remove);
        remove.danger = true;
        rows.push_back(remove);
    } else {
        Row locked = infoRow(PV_TR_NOOP("Suppression verrouillée"));
        locked.tooltip =
            t.deleteLockReason && !t.deleteLockReason->isEmpty()
                ? *t.deleteLockReason
                : menuText(PV_TR_NOOP("Document payé, envoyé ou transmis via Peppol : suppression impossible."));
        rows.push_back(locked);
    }
}

} // namespace

std::vector<DocumentMenuRow> documentMenuRows(const DocumentActionTarget &target,
                                              const DocumentMenuConditions &conditions)
{
    std::vector<Row> rows;
    if (target.trashed) {
        trashedRows(rows);
        return rows;
    }
    duplicateRows(rows, target);
    deliveryRows(rows, target, conditions);
    paymentRows(rows, target);
    statusRows(rows, target, conditions);
    reminderRows(rows, target, conditions);
    editRows(rows, target, conditions);
    sendingRows(rows, target, conditions);
    return rows;
}

} // namespace pv::documents
