#pragma once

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
#include <QDateTime>
#include <QList>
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
                                                         std::optional<qint64> supplierId = std::nullopt);
    QCoro::Task<std::optional<Json>> builderDesignOptions(QString typeSlug);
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

    // Turns the answer, or an HTTP refusal, of a Peppol retry into one result;
    // no network, "OFFLINE", 401 and non-HTTP failures pass up.
    using Request = std::function<QCoro::Task<Json>()>;
    static QCoro::Task<PeppolRetryResult> peppolRetryRequest(Request request);

    static QString peppolReason();

private:
    QCoro::Task<Json> _get(QString path, std::optional<Json> query = std::nullopt);
    static QList<Json> _mapsOfData(const Json &answer);
};

} // namespace pv
