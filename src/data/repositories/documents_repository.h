#pragma once

#include <chrono>

#include "data/models/documents/document_delivery.h"
#include "data/models/documents/document_detail.h"
#include "data/models/documents/document_edit_data.h"
#include "data/models/documents/document_history.h"
#include "data/models/documents/document_line.h"
#include "data/models/documents/document_peppol_state.h"
#include "data/models/documents/document_settings.h"
#include "data/models/documents/document_summary.h"
#include "data/models/transaction/transaction.h"
#include "data/repositories/base_repository.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QString>
#include <functional>
#include <optional>

namespace pv {

// Filters of the document list; every field is optional.
struct DocumentListOptions
{
    DocumentListOptions() {}
    std::optional<qint64> documentTypeId;
    std::optional<QString> search;
    std::optional<qint64> limit;
    std::optional<qint64> offset;
    std::optional<qint64> perPage;
    std::optional<QString> status;
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
    // Added after the standard keys; a standard key given here replaces the
    // standard value in its place.
    Json extra = Json::object();

    DocumentListOptions &withDocumentTypeId(qint64 v) { documentTypeId = v; return *this; }
    DocumentListOptions &withSearch(QString v) { search = std::move(v); return *this; }
    DocumentListOptions &withLimit(qint64 v) { limit = v; return *this; }
    DocumentListOptions &withOffset(qint64 v) { offset = v; return *this; }
    DocumentListOptions &withPerPage(qint64 v) { perPage = v; return *this; }
    DocumentListOptions &withStatus(QString v) { status = std::move(v); return *this; }
    DocumentListOptions &withFrom(QDateTime v) { from = std::move(v); return *this; }
    DocumentListOptions &withTo(QDateTime v) { to = std::move(v); return *this; }
    DocumentListOptions &withExtra(Json v) { extra = std::move(v); return *this; }
};

// A delivery note made from a document's lines.
struct DeliveryNoteRequest
{
    DeliveryNoteRequest() {}
    qint64 sourceId = 0;
    bool allowNegative = false;
    QDate date;
    // The same key for every attempt of one submission (see newIdempotencyKey).
    QString idempotencyKey;
    QString notes;
    // Document line id to the quantity delivered, in the order given.
    std::vector<std::pair<qint64, double>> quantities;
    std::optional<qint64> warehouseId;
    // Document line id to the warehouse it is taken from.
    std::vector<std::pair<qint64, qint64>> warehouses;
};

// Commercial documents: "/documents" and its neighbours.
class DocumentsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    // ---- Reads and lookups --------------------------------------------------
    QCoro::Task<Paginated<DocumentSummary>> list(DocumentListOptions options = {});
    QCoro::Task<DocumentDetail> show(qint64 id);
    QCoro::Task<QList<DocumentLine>> lines(qint64 id);
    QCoro::Task<DocumentEditData> editData(qint64 id);
    QCoro::Task<QList<DocumentHistoryItem>> history(qint64 id);
    QCoro::Task<QList<Transaction>> transactions(qint64 id);
    QCoro::Task<DocumentReminderData> reminderData(qint64 id);
    QCoro::Task<Json> reviewData(qint64 id);
    QCoro::Task<Json> reviewQueue(qint64 id);
    QCoro::Task<Json> duplicateAnalysis(qint64 id);
    QCoro::Task<std::optional<DocumentDeliveryLinks>> delivery(qint64 id);
    QCoro::Task<QString> nextNumber(qint64 typeId);
    QCoro::Task<QList<TrashedDocument>> trash(qint64 typeId);
    QCoro::Task<TrashCounts> trashCounts();
    QCoro::Task<QList<DocumentLineAttribute>> lineAttributes();
    QCoro::Task<QList<DocumentTemplate>> templates();
    QCoro::Task<QList<DeliveryNoteRow>> uninvoicedDeliveryNotes(std::optional<qint64> customerId = std::nullopt);
    // A refused answer ("success" false) raises ApiException 404.
    QCoro::Task<DocumentDeliveryOptions> deliveryOptions(std::optional<qint64> customerId = std::nullopt,
                                                         std::optional<qint64> supplierId = std::nullopt,
                                                         std::chrono::milliseconds timeout = std::chrono::seconds(25));
    QCoro::Task<std::optional<Json>> builderDesignOptions(QString typeSlug,
                                                          std::chrono::milliseconds timeout = std::chrono::seconds(25));
    QCoro::Task<QList<Json>> purchaseCreditCandidates(qint64 id, std::optional<QString> search = std::nullopt);
    QCoro::Task<Json> purchaseCreditLinks(qint64 id);
    QCoro::Task<QList<Json>> creditOffsets(qint64 id);

    // ---- Writes, sending and previews ---------------------------------------
    // Offline-first; an invoice or estimate created on the server announces
    // its tutorial milestone.
    QCoro::Task<ApiAck> create(Json body);
    QCoro::Task<ApiAck> update(qint64 id, Json body);
    // Sensitive: the app lock confirms before anything is sent.
    QCoro::Task<ApiAck> sendPeppol(qint64 id);
    QCoro::Task<PeppolRetryResult> retryPeppol(qint64 id);
    QCoro::Task<Json> sendEmailData(QString typeSlug, qint64 shopId, QString token);
    QCoro::Task<ApiAck> sendReminder(qint64 id, Json body);
    QCoro::Task<ApiAck> reviewDone(qint64 id);
    QCoro::Task<ApiAck> selectTemplate(qint64 templateId);
    // The draft rendered as PDF by the server (40 s at most).
    QCoro::Task<QByteArray> previewDraft(QString typeSlug, Json body);

    // ---- Single-document writes ---------------------------------------------
    // Offline-first: without network the device's writer keeps the deletion.
    QCoro::Task<ApiAck> remove(qint64 id);
    QCoro::Task<ApiAck> restore(qint64 id);
    // Older servers only know the second route (asked on a 404 or 405).
    QCoro::Task<ApiAck> toggleSubmitted(qint64 id);
    // "mark-paid", "mark-sent", "convert", "cancel", "credit-note".
    QCoro::Task<ApiAck> listAction(qint64 id, QString action, std::optional<Json> payload = std::nullopt);
    // Offline-first; `extra` entries replace the standard keys of the same name.
    QCoro::Task<ApiAck> addPayment(qint64 id, QDate date, qint64 paymentTypeId, double amount,
                                   std::optional<QString> reason = std::nullopt, Json extra = Json::object());
    QCoro::Task<ApiAck> updatePayment(qint64 paymentId, QDate date, qint64 paymentTypeId, double amount);
    QCoro::Task<ApiAck> revertPayment(qint64 paymentId, QString reason);
    // DELETE "/transactions/{id}": takes a recorded payment back.
    QCoro::Task<ApiAck> deletePayment(qint64 paymentId);
    QCoro::Task<ApiAck> revertBankLink(qint64 linkId, QString reason);
    // Refused with 422 "insufficient_stock" unless negative stock is allowed.
    QCoro::Task<ApiAck> createDeliveryNote(DeliveryNoteRequest request);
    QCoro::Task<ApiAck> invoiceFromDeliveryNotes(QList<qint64> deliveryNoteIds, QDate date, QString idempotencyKey);
    QCoro::Task<ApiAck> cancelDeliveryNote(qint64 deliveryNoteId);
    QCoro::Task<ApiAck> linkPurchase(qint64 id, qint64 purchaseId);
    QCoro::Task<ApiAck> unlinkPurchaseCredit(qint64 id, qint64 linkedId);
    QCoro::Task<ApiAck> duplicateApprove(qint64 id);
    QCoro::Task<ApiAck> duplicateReject(qint64 id);
    QCoro::Task<ApiAck> duplicateMerge(qint64 id, Json body);
    QCoro::Task<ApiAck> duplicateMergePair(qint64 id, qint64 otherId, bool keepOther);
    QCoro::Task<ApiAck> duplicateDismiss(qint64 id, qint64 otherId);
    QCoro::Task<ApiAck> duplicateRestore(qint64 id, qint64 otherId);
    // Page number (from 1) to degrees.
    QCoro::Task<Json> reviewRotate(qint64 id, std::optional<qint64> cloudFileId, bool ocr,
                                   std::vector<std::pair<qint64, int>> rotations);
    QCoro::Task<Json> reviewFx(qint64 id, QString currency, bool apply = false);
    QCoro::Task<QList<Json>> accountingCodes(QString search);
    QCoro::Task<QByteArray> templatePreview(qint64 templateId);
    QCoro::Task<ApiAck> requestSignature(qint64 id, Json body);
    QCoro::Task<QByteArray> signaturePdf(qint64 id);
    // A version-4 UUID from the secure random generator.
    static QString newIdempotencyKey();

    // ---- Selections, exports and print merge --------------------------------
    QCoro::Task<ApiAck> forceDelete(QList<qint64> ids);
    QCoro::Task<ApiAck> emptyTrash(qint64 documentTypeId, qint64 expectedCount);
    QCoro::Task<Json> bulkPaidPreview(QList<qint64> ids);
    QCoro::Task<Json> bulkPaidApply(QList<qint64> ids);
    QCoro::Task<Json> bulkPaidUndo(QString batch, QList<qint64> ids);
    QCoro::Task<ApiAck> sendEmails(QList<qint64> ids);
    QCoro::Task<QList<Json>> emailPreview(QList<qint64> ids);
    QCoro::Task<QByteArray> bulkExportCsv(QList<qint64> ids);
    QCoro::Task<QByteArray> downloadZip(QList<qint64> ids, QString format = QStringLiteral("pdf"));
    QCoro::Task<QByteArray> exportXml(qint64 id);
    QCoro::Task<ApiAck> exportByPeriod(Json body);
    QCoro::Task<Json> bulkSubmitPreflight(QList<qint64> ids);
    QCoro::Task<Json> bulkToggleSubmitted(QList<qint64> ids, std::optional<QString> cutoffDate = std::nullopt);
    // The same by document tokens, as the accountant sending of the lists names them.
    QCoro::Task<Json> bulkSubmitPreflightTokens(QStringList tokens);
    QCoro::Task<Json> bulkSubmitTokens(QStringList tokens, std::optional<QString> cutoffDate = std::nullopt);
    // The server's job id; an answer without a text "data.job" fails.
    QCoro::Task<QString> printMergeStart();
    QCoro::Task<void> printMergePart(QString job, qint64 index, QByteArray pdf);
    QCoro::Task<QByteArray> printMergeFinish(QString job);
    QCoro::Task<void> printMergeCancel(QString job);
    // "<type>-<format>-<yyyy-mm-dd>.zip", reduced to a safe file name.
    static QString zipFileName(const QString &typeSlug, const QString &format, const QDate &day);

    // Turns the answer, or an HTTP refusal, of a Peppol retry into one result;
    // no network, "OFFLINE", 401 and non-HTTP failures pass up.
    using Request = std::function<QCoro::Task<Json>()>;
    static QCoro::Task<PeppolRetryResult> peppolRetryRequest(Request request);

    static QString peppolReason();

private:
    QCoro::Task<Json> _get(QString path, std::optional<Json> query = std::nullopt,
                           std::chrono::milliseconds timeout = std::chrono::seconds(25));
    static QList<Json> _mapsOfData(const Json &answer);
};

} // namespace pv
