#pragma once

#include "features/documents/show/show_card.h"

#include <QColor>
#include <QString>
#include <functional>

namespace pv {
struct DocumentDetail;
}

namespace pv::documents {

class DocumentTypeMeta;
struct DocumentActionTarget;

// The Peppol state of the document with the send or the error-and-resend
// button; both are locked while the document is provisional or offline.
QWidget *makePeppolCard(QWidget *context, const DocumentActionTarget &target, const DocumentDetail &detail,
                        std::function<void()> onChanged, bool collapsible, CardMemory memory = {});

// Colour of an accountant's link status ("ok", "differs", "unmapped", "applied").
QColor accountingStatusColour(const QString &status, const QColor &hint);
// "Comptabilité & synchronisation": the accountant's file, the booking, the
// sendings to the accountant and the bank reconciliation, read from the
// record's "accounting" block (a part of the wrong type counts as absent).
QWidget *makeAccountingCard(QWidget *context, const DocumentDetail &detail, const DocumentTypeMeta &type,
                            std::function<void()> onChanged, bool collapsible, CardMemory memory = {});
// The accountant's trace lines of the record, or none when it has none.
QWidget *makeAccountantTraceBanner(const DocumentDetail &detail);

} // namespace pv::documents
