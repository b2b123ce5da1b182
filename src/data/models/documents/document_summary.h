#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/documents/document_parts.h"
#include "data/models/documents/document_peppol_state.h"
#include "data/models/parties/enterprise_status.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace pv {

// One row of any document list. Can also be built in code with designated
// initialisers; what is not given keeps the defaults below.
struct DocumentSummary
{
    qint64 id = 0; // negative for a document created offline
    QString documentNumber;
    // 1 receipt, 2 invoice, 4 order, 5 credit note, 6 estimate, 7 purchase,
    // 12 delivery note.
    std::optional<qint64> documentTypeId;
    std::optional<QString> typeSlug;
    std::optional<qint64> customerId;
    std::optional<qint64> supplierId;
    std::optional<qint64> shopId;
    std::optional<QString> token;
    std::optional<QDateTime> date;
    std::optional<QDateTime> dueDate;
    QString status;
    std::optional<QString> statusColor;
    std::optional<QString> statusBackground;
    double total = 0; // including VAT
    double remaining = 0;
    std::optional<QString> customerName;
    std::optional<QString> company;
    std::optional<QString> companyIdentification;
    std::optional<QString> partyKind;
    std::optional<QString> partyLogo;
    bool partyPeppol = false;
    std::optional<EnterpriseStatus> partyEnterpriseStatus;
    bool canEdit = true;
    bool canDelete = true;
    std::optional<QString> deleteLockReason;
    std::optional<qint64> peppolInvoiceId;
    std::optional<QString> paymentProvider;
    std::optional<QString> documentNature;
    std::optional<QString> documentNatureLabel;
    bool isNonInvoice = false;
    bool submittedToFiduciary = false;
    bool isPendingDuplicateReview = false;
    std::optional<qint64> potentialDuplicateOf;
    DocumentPeppolState peppol;
    DocumentFiles files;
    DocumentActivity activity;
    DocumentDeliveryBadge delivery;
    RawJson raw;

    // The company, else the customer name, trimmed.
    QString partyName() const;
    bool hasPendingOfflineChange() const;
    bool isProvisional() const;
    bool needsReview() const;

    static DocumentSummary fromJson(const Json &map);
    Json toJson() const;
};

} // namespace pv
