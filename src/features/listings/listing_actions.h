#pragma once

// The dialogs the listing screens run: the generate picker, the export
// history, marking a listing filed and the PDF preview.

#include "features/listings/listing_records.h"

#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

namespace pv::listings {

class ListingsApi;

// The year preselected: last year when offered, else the first offered.
int defaultGenerateYear(const QList<int> &years, int currentYear);

QCoro::Task<std::optional<std::pair<int, ListingType>>> showListingGenerateModal(QWidget *context, bool nationalAllowed,
                                                                                  QList<int> years, int currentYear);
QCoro::Task<void> showListingHistory(QWidget *context, ListingsApi &api, ListingSummary summary);
// The reference typed in the filing dialog, or none when it was dismissed.
QCoro::Task<std::optional<QString>> askFilingReference(QWidget *context);
// Opens the listing's PDF in the browser (only an http or https address).
QCoro::Task<void> previewListingPdf(QWidget *context, ListingsApi &api, ListingSummary summary);

} // namespace pv::listings
