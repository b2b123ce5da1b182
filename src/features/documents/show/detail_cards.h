#pragma once

#include "features/documents/show/show_card.h"

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {
struct DocumentDetail;
struct Customer;
struct Supplier;
} // namespace pv

namespace pv::documents {

class DocumentTypeMeta;
struct DocumentActionTarget;

// Totals of the document: excluding VAT, VAT, including VAT, paid, due.
QWidget *makeAmountsCard(const DocumentDetail &detail, bool collapsible = true);

// What the party card shows, from the document's own copy of its party first,
// then the loaded customer or supplier record.
struct PartySummary
{
    bool hasParty = false;
    bool supplierSide = false;
    std::optional<QString> displayName;
    std::optional<QString> contactName;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> vatNumber;
    std::optional<QString> address; // up to two lines
    std::optional<QString> flagCode;
    std::optional<QString> link; // "/customers/ID" or "/suppliers/ID"

    static PartySummary of(const DocumentDetail &detail, const std::optional<Customer> &customer,
                           const std::optional<Supplier> &supplier);
};

// The document's customer or supplier with its contact details; `onOpen`
// leads to the party's page (none: no link).
QWidget *makePartyCard(const DocumentDetail &detail, const std::optional<Customer> &customer,
                       const std::optional<Supplier> &supplier, const std::optional<QDateTime> &since,
                       std::function<void()> onOpen, bool collapsible = true);

// The files of the document; a server address opens outside only over http(s).
QWidget *makeFilesCard(const DocumentDetail &detail, const DocumentActionTarget &target, bool collapsible = true,
                       CardMemory memory = {});
// The address of the document's file: its preferred file, else the files'
// view, else the original; none without any.
std::optional<QString> documentFileUrl(const DocumentDetail &detail);
// Whether a server file address may be handed to the system.
bool isOpenableFileUrl(const QString &address);

// The notice of a document to review (amber), or the quick edit of a purchase.
QWidget *makeReviewBanner(bool quickEdit, std::function<void()> onTap);

// The document drawn in the application, in place of a PDF that cannot show.
QWidget *makeDocumentSheet(const DocumentDetail &detail, const DocumentTypeMeta &type);

} // namespace pv::documents
