#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/documents/document_delivery.h"
#include "data/models/documents/document_line.h"
#include "data/models/documents/document_parts.h"
#include "data/models/documents/document_peppol_state.h"
#include "data/models/transaction/transaction.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

// The totals of a document, read from the document map itself.
struct DocumentTotals
{
    double totalHt = 0;
    double totalTax = 0;
    double total = 0; // including VAT
    double totalPaid = 0;
    double remaining = 0;

    static DocumentTotals fromJson(const Json &map);
    Json toJson() const;
};

// The customer or supplier as printed on the document. The action menu reads
// "peppol_identifier" from `raw`.
struct DocumentParty
{
    qint64 id = 0;
    QString name;
    std::optional<QString> company;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> zip;
    std::optional<QString> country;
    std::optional<QString> companyIdentification;
    RawJson raw;

    static DocumentParty fromJson(const Json &map);
    Json toJson() const;
};

// One whole document. Amounts carry no currency; it stays in `raw`, with the
// other keys screens read ("token", "internal_note", "badges", tags, ...).
struct DocumentDetail
{
    qint64 id = 0;
    QString documentNumber;
    std::optional<qint64> documentTypeId;
    std::optional<QString> typeName;
    std::optional<QString> typeSlug;
    QString status;
    std::optional<QString> notes;
    std::optional<QDateTime> date;
    std::optional<QDateTime> dueDate;
    DocumentTotals totals;
    std::optional<DocumentParty> customer;
    std::optional<DocumentParty> supplier;
    QList<DocumentLine> lines;
    QList<Transaction> transactions;
    Json emailLogs = Json::array();
    DocumentPeppolState peppol;
    DocumentFiles files;
    std::optional<QString> preferredFileUrl;
    bool canDelete = true;
    std::optional<QString> deleteLockReason;
    bool isSigned = false;
    bool signatureEnabled = false;
    std::optional<qint64> peppolInvoiceId;
    std::optional<QString> documentNature;
    std::optional<QString> documentNatureLabel;
    bool isNonInvoice = false;
    std::optional<QString> partyLogo;
    std::optional<Json> purchaseLink;
    std::optional<DocumentDeliveryLinks> delivery;
    bool stockFromDelivery = false;
    std::optional<QDateTime> deliveryCancelledAt;
    // None when the server did not say.
    std::optional<bool> canEdit;
    std::optional<QString> editLockReason;
    RawJson raw;

    bool hasPendingOfflineChange() const;
    bool isProvisional() const;
    bool needsReview() const;
    // Nothing left to pay on a positive total, else the "paid" status.
    bool isPaid() const;

    static DocumentDetail fromJson(const Json &map);
    Json toJson() const;
};

} // namespace pv
