#pragma once

#include "data/models/documents/document_peppol_state.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pv {
struct DocumentDetail;
struct DocumentSummary;
struct TrashedDocument;
} // namespace pv

namespace pv::documents {

class DocumentTypeMeta;

// A document this one can be turned into.
struct ConversionOption
{
    qint64 typeId = 0;
    QString label; // French source text
    int icon = 0;  // icon font code point
};

// The flat, read-only description of one document that every action takes.
// Built from a detail, a list row or a trashed row; never changed afterwards.
struct DocumentActionTarget
{
    qint64 id = 0;
    QString number;
    const DocumentTypeMeta *type = nullptr;
    std::optional<QString> token;
    std::optional<qint64> shopId;
    double total = 0;
    double paid = 0;
    double remaining = 0;
    std::optional<QDateTime> date;
    std::optional<QDateTime> dueDate;
    bool canEdit = false;
    bool canDelete = false;
    std::optional<QString> deleteLockReason;
    std::optional<QString> partyEmail;
    std::optional<QString> partyName;
    bool hasParty = false;
    std::optional<QString> pdfUrl;
    bool trashed = false;
    bool submittedToFiduciary = false;
    bool peppolCanSend = false;
    std::optional<QString> peppolLockReason;
    std::optional<QString> peppolState;
    bool peppolSent = false;
    bool peppolInError = false;
    std::optional<DocumentPeppolRetry> peppolRetry;
    bool isSigned = false;
    QString status;
    std::optional<QString> paymentProvider;
    bool pendingDuplicateReview = false;
    std::optional<qint64> existingDocumentId;
    std::optional<qint64> customerId;
    bool hasDeliveries = false;
    bool orderInvoiced = false;
    bool deliveryCancelled = false;
    bool deliveryInvoiced = false;
    bool isProvisional = false;

    static DocumentActionTarget fromDetail(const DocumentDetail &detail, const DocumentTypeMeta &pageType,
                                           std::optional<qint64> shopId = std::nullopt);
    static DocumentActionTarget fromSummary(const DocumentSummary &row, const DocumentTypeMeta &listType);
    static DocumentActionTarget fromTrashed(const TrashedDocument &row, const DocumentTypeMeta &listType);

    qint64 typeId() const;
    bool isCancelled() const;
    bool overdue() const;
    bool canCancel() const;
    bool canMarkSent() const;
    bool sentViaPeppol() const;
    bool acceptsPayments() const;
    bool canMarkPaid() const;
    bool paidViaPeppol() const;
    bool canInvoiceDeliveryNote() const;
    bool canInvoiceFromDeliveries() const;
    bool canDeliver() const;
    bool isStripe() const;
    QList<ConversionOption> conversions() const;
};

} // namespace pv::documents
