#pragma once

#include "features/documents/actions/document_action_target.h"

#include <QRgb>
#include <QString>
#include <optional>
#include <vector>

namespace pv::documents {

// What an entry of a document's action menu runs.
enum class DocumentMenuAction {
    none,
    restore,
    forceDelete,
    duplicateApprove,
    duplicateMerge,
    duplicateReject,
    deliver,
    invoiceFromNotes,
    invoiceThisNote,
    cancelNote,
    quickMarkPaid,
    addPayment,
    markSent,
    markPaid,
    cancel,
    sendReminder,
    edit,
    view,
    sendEmail,
    download,
    print,
    exportXml,
    convert,
    creditNote,
    duplicate,
    afterSales,
    signatureCertificate,
    requestSignature,
    purchaseLinks,
    peppol,
    remove,
    toggleSubmitted,
    share,
};

// One row of the menu, free of widgets: the same rules serve the desktop
// menu and the phone's actions sheet. Texts are French source texts, except
// `hint` and `tooltip` which may carry a server's own text.
struct DocumentMenuRow
{
    enum class Kind { item, section, divider };
    Kind kind = Kind::item;
    QString label;
    QString hint;
    QString tooltip; // the trailing information icon's text
    bool enabled = true;
    bool danger = false;
    bool positive = false;
    // Refresh the caller's view when the action answers true.
    bool wrapped = true;
    DocumentMenuAction action = DocumentMenuAction::none;
    std::optional<ConversionOption> conversion;
    std::optional<int> icon;         // icon font code point
    std::optional<QRgb> peppolGlyph; // the Peppol entry's glyph colour
};

// What the rules read besides the target; worked out once per opening.
struct DocumentMenuConditions
{
    std::optional<QString> networkLock; // L
    std::optional<QString> pdfLock;     // P
    bool ibanBlocks = false;
    bool afterSalesEnabled = false;
    bool includeView = true;
};

std::vector<DocumentMenuRow> documentMenuRows(const DocumentActionTarget &target,
                                              const DocumentMenuConditions &conditions);

// The phone's actions sheet: the same actions and locks as the menu, grouped
// by theme with hints of their own.
struct DocumentActionGroupRows
{
    QString title; // French source text
    int icon = 0;
    QRgb color = 0;
    bool danger = false;
    std::vector<DocumentMenuRow> items;
};

std::vector<DocumentActionGroupRows> documentActionGroupRows(const DocumentActionTarget &target,
                                                             const DocumentMenuConditions &conditions);

// Receipts, invoices, orders and delivery notes open after-sales tickets.
bool isAfterSalesSource(qint64 typeId);

} // namespace pv::documents
