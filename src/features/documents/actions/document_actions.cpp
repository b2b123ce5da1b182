#include "features/documents/actions/document_actions.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/files/pdf_bytes.h"
#include "core/i18n/pv_i18n.h"
#include "core/process/process_state.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_menu_rules.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/ledger/mark_paid.h"
#include "features/documents/links/purchase_link_panel.h"
#include "features/documents/lists/document_list_actions.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/pdf/pdf_action_lock.h"
#include "features/documents/print/print_document.h"
#include "features/documents/sending/document_peppol_ui.h"
#include "features/documents/sending/document_send_outcome.h"
#include "features/documents/sending/document_send_sheet.h"
#include "features/documents/sending/iban_guard.h"
#include "features/documents/sending/peppol_error_sheet.h"
#include "features/documents/sending/reminder_form.h"
#include "features/documents/sending/signature_request.h"
#include "features/documents/share/share_document.h"
#include "features/documents/viewer/document_preview_modal.h"
#include "core/session/app_session.h"
#include "offline/writes/offline_device_writer.h"
#include "ui/components/modal.h"
#include "ui/components/toast.h"

#include <QPointer>

namespace pv::documents {

decltype(DocumentActionHooks::paymentDialog) DocumentActionHooks::paymentDialog;
decltype(DocumentActionHooks::quickMarkPaid) DocumentActionHooks::quickMarkPaid;
decltype(DocumentActionHooks::delivery) DocumentActionHooks::delivery;
decltype(DocumentActionHooks::navigate) DocumentActionHooks::navigate;
decltype(DocumentActionHooks::afterSales) DocumentActionHooks::afterSales;
decltype(DocumentActionHooks::afterSalesEnabled) DocumentActionHooks::afterSalesEnabled;

namespace {

const ProcessReset actionHooksReset("DocumentActionHooks", [] {
    DocumentActionHooks::paymentDialog = nullptr;
    DocumentActionHooks::quickMarkPaid = nullptr;
    DocumentActionHooks::delivery = nullptr;
    DocumentActionHooks::navigate = nullptr;
    DocumentActionHooks::afterSales = nullptr;
    DocumentActionHooks::afterSalesEnabled = nullptr;
});

constexpr double kActionCent = 0.009;
// The network's mark in menus: a paper plane over the Peppol colours.
constexpr PvIconData kPeppolGlyph{0xF1D8, PvIconData::Font::faSolid};

QCoro::Task<bool> sendPeppolConfirmed(QPointer<QWidget> context, DocumentActionTarget target);

QString numbered(const char *french, const DocumentActionTarget &target)
{
    return pv::tr(QString::fromUtf8(french), {{"number", target.number}});
}

void info(QWidget *context, const QString &text) { PvToast::show(context, text, {.type = PvToastType::info}); }

// The toast of an acknowledgement: the server's message, else `fallback`.
void ackToast(QWidget *context, const ApiAck &ack, const QString &success, const QString &failure)
{
    const QString text = !ack.message.isEmpty() ? ack.message : ack.success ? success : failure;
    PvToast::show(context, text, {.type = ack.success ? PvToastType::success : PvToastType::error});
}

QCoro::Task<bool> confirm(QWidget *context, QString title, QString message, QString label, PvConfirmType type)
{
    // Options are built before the wait: g++ 12 mishandles aggregate temporaries inside co_await.
    PvConfirmOptions options;
    options.message = message;
    options.confirmLabel = label;
    options.type = type;
    options.danger = type == PvConfirmType::danger;
    auto showPvConfirmTask = showPvConfirm(context, title, options);
    const std::optional<bool> answer = co_await std::move(showPvConfirmTask);
    co_return answer == std::optional<bool>(true);
}

} // namespace

std::optional<QString> DocumentActions::networkLockReason(const DocumentActionTarget &target)
{
    if (target.isProvisional)
        return QString::fromUtf8(PV_TR_NOOP("Document provisoire : disponible après validation par le serveur"));
    if (isAppOffline())
        return QString::fromUtf8(PV_TR_NOOP("Indisponible hors ligne"));
    return std::nullopt;
}

bool DocumentActions::networkOk(QWidget *context, const DocumentActionTarget &target)
{
    const auto lock = networkLockReason(target);
    if (!lock)
        return true;
    info(context, pv::tr(*lock));
    return false;
}

PvMenuEntries DocumentActions::menuEntries(QWidget *context, const DocumentActionTarget &target,
                                           std::function<void()> onChanged, bool includeView)
{
    DocumentMenuConditions conditions;
    conditions.networkLock = networkLockReason(target);
    conditions.pdfLock = pdfActionLock(target);
    conditions.ibanBlocks = IbanGuard::instance().blocks(target);
    conditions.afterSalesEnabled = DocumentActionHooks::afterSalesEnabled && DocumentActionHooks::afterSalesEnabled();
    conditions.includeView = includeView;

    PvMenuEntries entries;
    QPointer<QWidget> alive(context);
    for (const DocumentMenuRow &row : documentMenuRows(target, conditions)) {
        if (row.kind == DocumentMenuRow::Kind::divider) {
            entries.push_back(PvMenuDivider{});
            continue;
        }
        if (row.kind == DocumentMenuRow::Kind::section) {
            entries.push_back(PvMenuSection{pv::tr(row.label)});
            continue;
        }
        PvMenuItem item;
        item.label = pv::tr(row.label);
        item.hint = row.hint.isEmpty() ? QString() : pv::tr(row.hint);
        item.enabled = row.enabled;
        item.danger = row.danger;
        item.success = row.positive;
        if (row.icon)
            item.icon = PvIconData{char32_t(*row.icon), PvIconData::Font::faSolid};
        if (row.peppolGlyph) {
            const QColor glyph = QColor::fromRgba(*row.peppolGlyph);
            item.leading = [glyph] { return new PvIcon(kPeppolGlyph, 14, glyph); };
        }
        if (!row.tooltip.isEmpty()) {
            const QString tip = pv::tr(row.tooltip);
            item.trailing = [tip] {
                auto *icon = new PvIcon(PvIcons::infoOutline, 16);
                icon->setToolTip(tip);
                return icon;
            };
        }
        if (row.action == DocumentMenuAction::quickMarkPaid) {
            item.onTap = [alive, target, onChanged] {
                if (alive && DocumentActionHooks::quickMarkPaid)
                    DocumentActionHooks::quickMarkPaid(alive, target, onChanged);
            };
        } else if (row.action != DocumentMenuAction::none) {
            item.onTap = [alive, target, row, onChanged] {
                if (!alive)
                    return;
                auto run = [](QPointer<QWidget> where, DocumentActionTarget t, DocumentMenuRow r,
                              std::function<void()> changed) -> QCoro::Task<void> {
                    auto runRowTask = DocumentActions::runRow(where, std::move(t), r);
                    const bool didChange = co_await std::move(runRowTask);
                    if (didChange && r.wrapped && where && changed)
                        changed();
                };
                detach(run(alive, target, row, onChanged), QString::fromUtf8("DocumentActions menu"));
            };
        }
        entries.push_back(std::move(item));
    }
    return entries;
}

namespace {

QCoro::Task<bool> deliveryFlow(QWidget *context, DocumentActionTarget target, QString flow)
{
    if (!DocumentActionHooks::delivery)
        co_return false;
    {
        auto deliveryTask = DocumentActionHooks::delivery(context, target, flow);
        co_return co_await std::move(deliveryTask);
    }
}

void goTo(QWidget *context, const QString &path)
{
    if (DocumentActionHooks::navigate)
        DocumentActionHooks::navigate(context, path);
}

} // namespace

QCoro::Task<bool> DocumentActions::runRow(QWidget *context, DocumentActionTarget target, DocumentMenuRow row)
{
    using A = DocumentMenuAction;
    QString name;
    switch (row.action) {
    case A::restore: {
        auto restoreTask = restore(context, target);
        co_return co_await std::move(restoreTask);
    }
    case A::forceDelete: {
        QList<DocumentActionTarget> one;
        one.append(target);
        {
            auto forceDeleteTask = DocumentListActions::forceDelete(context, one);
            co_return co_await std::move(forceDeleteTask);
        }
    }
    case A::duplicateApprove: name = QString::fromLatin1("approve"); break;
    case A::duplicateMerge: name = QString::fromLatin1("merge"); break;
    case A::duplicateReject: name = QString::fromLatin1("reject"); break;
    case A::deliver: {
        auto deliveryFlowTask = deliveryFlow(context, target, QString::fromLatin1("deliver"));
        co_return co_await std::move(deliveryFlowTask);
    }
    case A::invoiceFromNotes: {
        auto deliveryFlowTask = deliveryFlow(context, target, QString::fromLatin1("invoice-notes"));
        co_return co_await std::move(deliveryFlowTask);
    }
    case A::invoiceThisNote: {
        auto deliveryFlowTask = deliveryFlow(context, target, QString::fromLatin1("invoice-note"));
        co_return co_await std::move(deliveryFlowTask);
    }
    case A::cancelNote: {
        auto deliveryFlowTask = deliveryFlow(context, target, QString::fromLatin1("cancel-note"));
        co_return co_await std::move(deliveryFlowTask);
    }
    case A::addPayment: {
        auto addPaymentTask = addPayment(context, target);
        co_return co_await std::move(addPaymentTask);
    }
    case A::markSent: {
        auto listActionTask = listAction(context, target, QString::fromLatin1("mark-sent"));
        co_return co_await std::move(listActionTask);
    }
    case A::markPaid: {
        auto markAsPaidTask = markAsPaid(context, target);
        co_return co_await std::move(markAsPaidTask);
    }
    case A::cancel: {
        auto listActionTask = listAction(context, target, QString::fromLatin1("cancel"));
        co_return co_await std::move(listActionTask);
    }
    case A::creditNote: {
        auto listActionTask = listAction(context, target, QString::fromLatin1("credit-note"));
        co_return co_await std::move(listActionTask);
    }
    case A::convert:
        if (row.conversion) {
            auto convertTask = convert(context, target, *row.conversion);
            co_return co_await std::move(convertTask);
        }
        co_return false;
    case A::edit:
        if (target.type)
            goTo(context, target.type->editPath(target.id));
        co_return false;
    case A::view:
        if (target.type)
            goTo(context, target.type->showPath(target.id));
        co_return false;
    case A::duplicate: duplicate(context, target); co_return false;
    case A::download: {
        // The menu's entry saves the file where the user says; the list's button opens it.
        auto saving = saveDocumentPdf(context, target);
        co_await std::move(saving);
        co_return false;
    }
    case A::purchaseLinks: {
        auto linking = linkPurchaseDocuments(context, target);
        co_return co_await std::move(linking);
    }
    case A::sendReminder: {
        auto reminding = sendDocumentReminder(context, target);
        co_return co_await std::move(reminding);
    }
    case A::print: {
        auto printing = printDocumentPdf(context, target);
        co_await std::move(printing);
        co_return false;
    }
    case A::share: {
        auto sharing = shareDocumentPdf(context, target);
        co_await std::move(sharing);
        co_return false;
    }
    case A::exportXml: {
        auto exportXmlTask = DocumentListActions::exportXml(context, target);
        co_return co_await std::move(exportXmlTask);
    }
    case A::afterSales:
        if (DocumentActionHooks::afterSales)
            DocumentActionHooks::afterSales(context, target);
        co_return false;
    case A::peppol: {
        auto sendPeppolTask = sendPeppol(context, target);
        co_return co_await std::move(sendPeppolTask);
    }
    case A::requestSignature: {
        auto signatureTask = requestSignature(context, target);
        co_return co_await std::move(signatureTask);
    }
    case A::signatureCertificate: {
        auto certificateTask = openSignatureCertificate(context, target);
        co_await std::move(certificateTask);
        co_return false;
    }
    case A::toggleSubmitted: {
        auto submitting = toggleSubmitted(context, target);
        co_return co_await std::move(submitting);
    }
    case A::sendEmail: {
        auto sendEmailTask = sendEmail(context, target);
        co_return co_await std::move(sendEmailTask);
    }
    case A::remove: {
        auto removeTask = remove(context, target);
        co_return co_await std::move(removeTask);
    }
    default: co_return false;
    }
    {
        auto duplicateDecisionTask = duplicateDecision(context, target, name);
        co_return co_await std::move(duplicateDecisionTask);
    }
}

QCoro::Task<bool> DocumentActions::toggleSubmitted(QWidget *context, DocumentActionTarget target)
{
    QPointer<QWidget> alive(context);
    auto confirmTask = confirm(context, pv::tr(QString::fromUtf8("Envoyer au comptable")),
                               numbered(PV_TR_NOOP("Le document {number} sera transmis à votre fiduciaire."), target),
                               pv::tr(QString::fromUtf8("Envoyer")), PvConfirmType::success);
    const bool yes = co_await std::move(confirmTask);
    Repositories *repos = alive ? reposOf(alive) : nullptr;
    if (!yes || !repos)
        co_return false;
    try {
        auto pending = repos->documents->toggleSubmitted(target.id);
        const ApiAck ack = co_await std::move(pending);
        if (!alive)
            co_return false;
        ackToast(alive, ack, pv::tr(QString::fromUtf8("Document transmis au comptable")),
                 pv::tr(QString::fromUtf8("L'action a échoué.")));
        co_return ack.success;
    } catch (const ApiException &error) {
        if (alive && error.statusCode() == 409) {
            info(alive, pv::tr(QString::fromUtf8("Document déjà transmis au comptable.")));
            co_return true;
        }
        if (alive)
            reportError(alive, std::current_exception());
    } catch (...) {
        if (alive)
            reportError(alive, std::current_exception());
    }
    co_return false;
}

QCoro::Task<bool> DocumentActions::remove(QWidget *context, DocumentActionTarget target)
{
    QPointer<QWidget> alive(context);
    auto confirmTask = confirm(
        context, pv::tr(QString::fromUtf8("Confirmer la suppression du document")),
        pv::tr(QString::fromUtf8("Voulez-vous vraiment supprimer ce document ? Cette action est irréversible.")),
        pv::tr(QString::fromUtf8("Supprimer")), PvConfirmType::danger);
    const bool yes = co_await std::move(confirmTask);
    Repositories *repos = alive ? reposOf(alive) : nullptr;
    if (!yes || !repos)
        co_return false;
    try {
        auto pending = repos->documents->remove(target.id);
        const ApiAck ack = co_await std::move(pending);
        if (!alive)
            co_return false;
        const QString done = pv::tr(QString::fromUtf8("Document supprimé avec succès"));
        if (!ack.success)
            PvToast::show(alive, ack.message, {.type = PvToastType::error});
        else if (ack.isOffline() || target.isProvisional)
            info(alive, ack.message.isEmpty() ? done : ack.message);
        else
            PvToast::show(alive, done);
        co_return ack.success;
    } catch (...) {
        if (alive)
            reportError(alive, std::current_exception());
    }
    co_return false;
}

QCoro::Task<bool> DocumentActions::restore(QWidget *context, DocumentActionTarget target)
{
    QPointer<QWidget> alive(context);
    auto confirmTask = confirm(context, pv::tr(QString::fromUtf8("Restaurer le document")),
                               numbered(PV_TR_NOOP("Le document {number} sera restauré dans la liste."), target),
                               pv::tr(QString::fromUtf8("Restaurer")), PvConfirmType::success);
    const bool yes = co_await std::move(confirmTask);
    Repositories *repos = alive ? reposOf(alive) : nullptr;
    if (!yes || !repos)
        co_return false;
    try {
        auto pending = repos->documents->restore(target.id);
        const ApiAck ack = co_await std::move(pending);
        if (!alive)
            co_return false;
        if (ack.success)
            PvToast::show(alive, pv::tr(QString::fromUtf8("Document restauré")));
        else
            PvToast::show(alive, ack.message, {.type = PvToastType::error});
        co_return ack.success;
    } catch (...) {
        if (alive)
            reportError(alive, std::current_exception());
    }
    co_return false;
}

QCoro::Task<bool> DocumentActions::duplicateDecision(QWidget *context, DocumentActionTarget target, QString decision)
{
    QPointer<QWidget> alive(context);
    bool yes = false;
    if (decision == u"approve") {
        auto confirmTask = confirm(context, pv::tr(QString::fromUtf8("Approuver le doublon")),
                                   pv::tr(QString::fromUtf8("Les deux documents seront conservés.")),
                                   pv::tr(QString::fromUtf8("Approuver")), PvConfirmType::success);
        yes = co_await std::move(confirmTask);
    } else if (decision == u"merge") {
        auto confirmTask = confirm(context, pv::tr(QString::fromUtf8("Fusionner le doublon")),
                                   pv::tr(QString::fromUtf8("Ce document sera fusionné avec le document existant.")),
                                   pv::tr(QString::fromUtf8("Fusionner")), PvConfirmType::warning);
        yes = co_await std::move(confirmTask);
    } else if (decision == u"reject") {
        auto confirmTask = confirm(context, pv::tr(QString::fromUtf8("Rejeter le doublon")),
                                   pv::tr(QString::fromUtf8("Ce document sera supprimé.")),
                                   pv::tr(QString::fromUtf8("Rejeter")), PvConfirmType::danger);
        yes = co_await std::move(confirmTask);
    }
    Repositories *repos = alive ? reposOf(alive) : nullptr;
    if (!yes || !repos)
        co_return false;
    try {
        ApiAck ack;
        if (decision == u"approve") {
            auto pending = repos->documents->duplicateApprove(target.id);
            ack = co_await std::move(pending);
        } else if (decision == u"merge") {
            Json body = Json::object();
            body["existing_document_id"] = target.existingDocumentId ? Json(*target.existingDocumentId) : Json();
            auto pending = repos->documents->duplicateMerge(target.id, body);
            ack = co_await std::move(pending);
        } else {
            auto pending = repos->documents->duplicateReject(target.id);
            ack = co_await std::move(pending);
        }
        if (!alive)
            co_return false;
        ackToast(alive, ack, pv::tr(QString::fromUtf8("Doublon traité")), pv::tr(QString::fromUtf8("Doublon traité")));
        co_return ack.success;
    } catch (...) {
        if (alive)
            reportError(alive, std::current_exception());
    }
    co_return false;
}

QCoro::Task<bool> DocumentActions::listAction(QWidget *context, DocumentActionTarget target, QString action)
{
    if (action == u"mark-sent") {
        auto runTask = DocumentListActions::run(
            context, target, action, pv::tr(QString::fromUtf8("Marquer comme envoyé")),
            numbered(PV_TR_NOOP("Marquer {number} comme envoyé ? Aucun e-mail ne sera envoyé."), target),
            pv::tr(QString::fromUtf8("Marquer comme envoyé (manuel)")), {});
        co_return co_await std::move(runTask);
    }
    if (action == u"cancel") {
        auto runTask =
            DocumentListActions::run(context, target, action, pv::tr(QString::fromUtf8("Marquer comme annulée")),
                                     numbered(PV_TR_NOOP("Marquer la facture {number} comme annulée ?"), target),
                                     pv::tr(QString::fromUtf8("Marquer comme annulée")), {.danger = true});
        co_return co_await std::move(runTask);
    }
    if (action == u"credit-note") {
        auto runTask = DocumentListActions::run(
            context, target, action, pv::tr(QString::fromUtf8("Générer")),
            numbered(PV_TR_NOOP("Générer une note de crédit pour la facture {number} ?"), target),
            pv::tr(QString::fromUtf8("Générer la note de crédit")), {});
        co_return co_await std::move(runTask);
    }
    co_return false;
}

QCoro::Task<bool> DocumentActions::convert(QWidget *context, DocumentActionTarget target, ConversionOption option)
{
    Json payload = Json::object();
    const DocumentTypeMeta *type = DocumentTypeMeta::byId(option.typeId);
    payload["target"] = type ? Json(type->slug().toStdString()) : Json();
    payload["target_type_id"] = option.typeId;
    TrParams params;
    params.insert(QString::fromLatin1("number"), target.number);
    params.insert(QString::fromLatin1("target"), pv::tr(option.label));
    const QString message =
        pv::tr(QString::fromUtf8("Convertir {number} en {target} ? Un nouveau document sera créé."), params);
    DocumentListActions::RunOptions options;
    options.payload = payload;
    {
        auto runTask = DocumentListActions::run(context, target, QString::fromUtf8("convert"),
                                                pv::tr(QString::fromUtf8("Convertir")), message,
                                                pv::tr(QString::fromUtf8("Convertir le document")), options);
        co_return co_await std::move(runTask);
    }
}

QCoro::Task<bool> DocumentActions::markAsPaid(QWidget *context, DocumentActionTarget target)
{
    QPointer<QWidget> alive(context);
    const QString message =
        target.remaining > kActionCent
            ? pv::tr(
                  QString::fromUtf8("Le solde de {amount} sera enregistré comme régularisation automatique, datée du "
                                    "document. Cette action est irréversible : une note de crédit devra être générée "
                                    "pour annuler ce paiement."),
                  {{"amount", fmtMoney(target.remaining)}})
            : pv::tr(
                  QString::fromUtf8("Attention : cette action est irréversible. Une note de crédit devra être générée "
                                    "pour annuler ce paiement."));
    auto confirmTask = confirm(context, pv::tr(QString::fromUtf8("Marquer comme payé")), message,
                               pv::tr(QString::fromUtf8("Confirmer")), PvConfirmType::success);
    const bool yes = co_await std::move(confirmTask);
    if (!yes || !alive)
        co_return false;
    auto markPaidOnServerTask = markPaidOnServer(alive, target.id);
    const std::optional<MarkPaidResult> result = co_await std::move(markPaidOnServerTask);
    if (!alive || !result)
        co_return false;
    if (result->success)
        co_return true;
    if (result->routeMissing) {
        auto addPaymentTask = addPayment(alive, target, QString::fromUtf8("manual"));
        co_return co_await std::move(addPaymentTask);
    }
    co_return false;
}

QCoro::Task<bool> DocumentActions::addPayment(QWidget *context, DocumentActionTarget target,
                                              std::optional<QString> preselectSlug)
{
    if (!DocumentActionHooks::paymentDialog)
        co_return false;
    {
        auto paymentDialogTask = DocumentActionHooks::paymentDialog(context, target, preselectSlug);
        co_return co_await std::move(paymentDialogTask);
    }
}

void DocumentActions::duplicate(QWidget *context, const DocumentActionTarget &target)
{
    // The editor opens empty and pre-filled from the original; nothing is sent before a save.
    if (target.type && DocumentActionHooks::navigate)
        DocumentActionHooks::navigate(context, target.type->createPath() + QString::fromUtf8("?duplicate_of=") +
                                                   QString::number(target.id));
}

QCoro::Task<void> DocumentActions::downloadPdf(QWidget *context, DocumentActionTarget target)
{
    QPointer<QWidget> alive(context);
    if (target.isProvisional) {
        info(context, pv::tr(QString::fromUtf8("Document provisoire : disponible après validation par le serveur")));
        co_return;
    }
    if (!target.pdfUrl || target.pdfUrl->isEmpty()) {
        PvToast::show(context, pv::tr(QString::fromUtf8("Aucun PDF disponible pour ce document.")),
                      {.type = PvToastType::warning});
        co_return;
    }
    try {
        auto pending = fetchPdfBytes(*target.pdfUrl);
        const QByteArray bytes = co_await std::move(pending);
        openPdfBytes(bytes, (target.number.isEmpty() ? QString::fromUtf8("document") : target.number) +
                                QString::fromUtf8(".pdf"));
    } catch (...) {
        if (alive)
            reportError(alive, std::current_exception(), pv::tr(QString::fromUtf8("Téléchargement impossible.")));
    }
}

QCoro::Task<bool> DocumentActions::sendPeppol(QWidget *context, DocumentActionTarget target)
{
    QPointer<QWidget> alive(context);
    if (!networkOk(context, target))
        co_return false;
    const DocumentPeppolUi ui = DocumentPeppolUi::of(target);
    switch (ui.kind) {
    case DocumentPeppolKind::error: {
        auto sheet = showPeppolErrorSheet(context, target.id, target.peppolCanSend, target.number, target.peppolRetry);
        co_return co_await std::move(sheet);
    }
    case DocumentPeppolKind::ibanBlocked: {
        auto openAddModalTask = IbanGuard::openAddModal(context);
        co_await std::move(openAddModalTask);
    }
        co_return false;
    case DocumentPeppolKind::sent:
    case DocumentPeppolKind::unavailable: info(context, pv::tr(ui.label)); co_return false;
    case DocumentPeppolKind::sendable: break;
    }
    {
        auto sendPeppolConfirmedTask = sendPeppolConfirmed(alive, target);
        co_return co_await std::move(sendPeppolConfirmedTask);
    }
}

namespace {

// The server's answer to an e-mail send: "success" absent counts as true,
// an "error" makes it a refusal.
DocumentSendOutcome emailOutcome(const Json &answer)
{
    const bool hasError = answer.is_object() && answer.contains("error") && !answer["error"].is_null() &&
                          !(answer["error"].is_boolean() && !answer["error"].get<bool>());
    bool success = !hasError;
    if (answer.is_object() && answer.contains("success") && answer["success"].is_boolean())
        success = success && answer["success"].get<bool>();
    QString message;
    for (const char *key : {"message", "error"}) {
        if (message.isEmpty() && answer.is_object() && answer.contains(key) && answer[key].is_string())
            message = QString::fromStdString(answer[key].get<std::string>());
    }
    if (success)
        return {true, message.isEmpty() ? pv::tr(QString::fromUtf8("E-mail envoyé")) : message, PvToastType::success};
    return {false, message.isEmpty() ? pv::tr(QString::fromUtf8("L'envoi a échoué.")) : message, PvToastType::error};
}

QCoro::Task<DocumentSendOutcome> sendEmailNow(QPointer<QWidget> context, DocumentActionTarget target)
{
    AppSession *session = context ? sessionOf(context) : nullptr;
    QPointer<AppSession> sessionAlive(session);
    if (!target.token || target.token->isEmpty() || !target.shopId || !target.type)
        co_return DocumentSendOutcome{
            false, pv::tr(QString::fromUtf8("Ce document ne peut pas être envoyé depuis l'application.")),
            PvToastType::warning};
    Repositories *repos = context ? reposOf(context) : nullptr;
    if (!repos)
        co_return DocumentSendOutcome{false, pv::tr(QString::fromUtf8("L'envoi a échoué.")), PvToastType::error};
    try {
        auto pending = repos->documents->sendEmailData(target.type->slug(), *target.shopId, *target.token);
        const Json answer = co_await std::move(pending);
        co_return emailOutcome(answer);
    } catch (...) {
        co_return DocumentSendOutcome::fromError(std::current_exception(), sessionAlive.data());
    }
}

QCoro::Task<DocumentSendOutcome> sendPeppolNow(QPointer<QWidget> context, DocumentActionTarget target)
{
    AppSession *session = context ? sessionOf(context) : nullptr;
    QPointer<AppSession> sessionAlive(session);
    Repositories *repos = context ? reposOf(context) : nullptr;
    if (!repos)
        co_return DocumentSendOutcome{false, pv::tr(QString::fromUtf8("Envoi Peppol refusé.")), PvToastType::error};
    try {
        auto pending = repos->documents->sendPeppol(target.id);
        const ApiAck ack = co_await std::move(pending);
        if (ack.success)
            co_return DocumentSendOutcome{true, pv::tr(QString::fromUtf8("Document envoyé via Peppol avec succès")),
                                          PvToastType::success};
        co_return DocumentSendOutcome{
            false, ack.message.isEmpty() ? pv::tr(QString::fromUtf8("Envoi Peppol refusé.")) : ack.message,
            PvToastType::error};
    } catch (...) {
        co_return DocumentSendOutcome::fromError(std::current_exception(), sessionAlive.data());
    }
}

// The send of a preview's primary button: its outcome is kept for the caller
// and shown once; a failure becomes a failed outcome, never an exception.
QCoro::Task<void> sendFromPreview(QPointer<QWidget> context, std::function<QCoro::Task<DocumentSendOutcome>()> send,
                                  std::shared_ptr<std::optional<DocumentSendOutcome>> outcome)
{
    try {
        auto sendTask = send();
        *outcome = co_await std::move(sendTask);
    } catch (...) {
        *outcome = DocumentSendOutcome::fromError(std::current_exception(), nullptr);
    }
    if (context)
        (*outcome)->toast(context);
}

// Wider windows check the document in the preview modal, then send and show the outcome.
QCoro::Task<bool> confirmThenSend(QPointer<QWidget> context, DocumentActionTarget target, QString title,
                                  QString message, std::function<QCoro::Task<DocumentSendOutcome>()> send)
{
    auto outcome = std::make_shared<std::optional<DocumentSendOutcome>>();
    DocumentPreviewOptions options;
    options.mode = DocumentPreviewMode::confirmSend;
    options.title = title;
    options.message = message;
    options.onConfirm = [context, send, outcome] { return sendFromPreview(context, send, outcome); };
    auto previewTask = showDocumentPreviewModal(context, target, options);
    const std::optional<bool> confirmed = co_await std::move(previewTask);
    co_return confirmed.value_or(false) && outcome->has_value() && (*outcome)->success;
}

QCoro::Task<bool> sendPeppolConfirmed(QPointer<QWidget> context, DocumentActionTarget target)
{
    const QString client =
        target.partyName && !target.partyName->isEmpty() ? *target.partyName : QString::fromUtf8("votre client");
    TrParams params;
    params.insert(QString::fromLatin1("client"), client);
    const QString message = pv::tr(QString::fromUtf8("Vérifiez le document avant l'envoi à {client}. Le document sera "
                                                     "envoyé via le réseau Peppol. Cette action est irréversible."),
                                   params);
    std::function<QCoro::Task<DocumentSendOutcome>()> send = [context, target] {
        return sendPeppolNow(context, target);
    };
    if (context && useDocumentSendSheet(context)) {
        DocumentSendSheetOptions sheet;
        sheet.title = QString::fromUtf8("Envoyer via Peppol");
        sheet.sendLabel = sheet.title;
        sheet.subtitle = target.number;
        sheet.preview = target;
        sheet.recipient = client;
        sheet.recipientIcon = PvIconData{0xF1AD, PvIconData::Font::faSolid};
        sheet.message = message;
        sheet.onSend = send;
        {
            auto showDocumentSendSheetTask = showDocumentSendSheet(context, sheet);
            co_return co_await std::move(showDocumentSendSheetTask);
        }
    }
    {
        auto confirmThenSendTask =
            confirmThenSend(context, target, QString::fromUtf8("Confirmer l'envoi via Peppol"), message, send);
        co_return co_await std::move(confirmThenSendTask);
    }
}

} // namespace

QCoro::Task<bool> DocumentActions::sendEmail(QWidget *context, DocumentActionTarget target)
{
    QPointer<QWidget> alive(context);
    if (!networkOk(context, target))
        co_return false;
    if (IbanGuard::instance().blocks(target)) {
        {
            auto openAddModalTask = IbanGuard::openAddModal(context);
            co_await std::move(openAddModalTask);
        }
        co_return false;
    }
    const bool purchase = target.type && target.type->slug() == u"purchases";
    if (!target.hasParty) {
        TrParams params;
        params.insert(QString::fromLatin1("client"),
                      purchase ? pv::tr(QString::fromUtf8("fournisseur")) : pv::tr(QString::fromUtf8("client")));
        PvToast::show(context,
                      pv::tr(QString::fromUtf8("Aucun destinataire : associez un {client} au document."), params),
                      {.type = PvToastType::warning});
        co_return false;
    }
    QString to = target.partyEmail.value_or(QString());
    if (to.isEmpty())
        to = target.partyName.value_or(QString());
    if (to.isEmpty())
        to = purchase ? pv::tr(QString::fromUtf8("au fournisseur")) : pv::tr(QString::fromUtf8("au client"));
    TrParams params;
    params.insert(QString::fromLatin1("to"), to);
    const QString message =
        pv::tr(QString::fromUtf8(
                   "Vérifiez le document avant l'envoi à {to}. L'e-mail sera envoyé immédiatement au destinataire."),
               params);
    std::function<QCoro::Task<DocumentSendOutcome>()> send = [alive, target] { return sendEmailNow(alive, target); };
    if (useDocumentSendSheet(context)) {
        DocumentSendSheetOptions sheet;
        sheet.title = QString::fromUtf8("Envoyer par e-mail");
        sheet.sendLabel = sheet.title;
        sheet.subtitle = target.number;
        sheet.icon = PvIconData{0xF0E0, PvIconData::Font::faSolid};
        sheet.preview = target;
        sheet.recipient = to;
        sheet.message = message;
        sheet.onSend = send;
        {
            auto showDocumentSendSheetTask = showDocumentSendSheet(context, sheet);
            co_return co_await std::move(showDocumentSendSheetTask);
        }
    }
    {
        auto confirmThenSendTask =
            confirmThenSend(alive, target, QString::fromUtf8("Confirmer l'envoi par e-mail"), message, send);
        co_return co_await std::move(confirmThenSendTask);
    }
}

} // namespace pv::documents
