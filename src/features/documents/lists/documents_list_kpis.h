#pragma once

#include "ui/views/cards/summary_cards.h"

#include <QList>
#include <optional>

namespace pv::documents {

class DocumentsListState;

// The key figures of a list, worked out from every loaded row that passes
// the local filters (not only the page on screen).
struct DocumentListFigures
{
    double ttc = 0;
    std::optional<double> ht; // none as soon as one row's amount is unknown
    double paid = 0;
    int paidCount = 0;
    double pending = 0;
    int pendingCount = 0;
    double overdue = 0;
    int overdueCount = 0;
    std::optional<double> paidRatio;
    int visibleCount = 0;

    static DocumentListFigures of(const DocumentsListState &state);
};

// The year's amount excluding VAT of the list's type, from the dashboard figures.
double documentListHtYear(const DocumentsListState &state);

// The tiles: five, or three for delivery notes; placeholders until loaded.
QList<PvSummaryItem> documentListKpiItems(const DocumentsListState &state, const QWidget *themed);
int documentListKpiCount(const DocumentsListState &state);

} // namespace pv::documents
