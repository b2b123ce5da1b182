#include "features/documents/form/invoice_period_presets.h"

namespace pv::documents {

std::pair<QDate, QDate> InvoicePeriodPresets::range(Preset preset, const QDate &today)
{
    const QDate month(today.year(), today.month(), 1);
    const QDate quarter(today.year(), (today.month() - 1) / 3 * 3 + 1, 1);
    QDate first;
    int months = 1;
    switch (preset) {
    case Preset::thisMonth: first = month; break;
    case Preset::lastMonth: first = month.addMonths(-1); break;
    case Preset::thisQuarter: first = quarter; months = 3; break;
    case Preset::lastQuarter: first = quarter.addMonths(-3); months = 3; break;
    }
    return {first, first.addMonths(months).addDays(-1)};
}

bool InvoicePeriodPresets::endBeforeStart(const std::optional<QDate> &start, const std::optional<QDate> &end)
{
    return start && end && *end < *start;
}

bool InvoicePeriodPresets::lineOutside(const std::optional<QDate> &invoiceStart,
                                       const std::optional<QDate> &invoiceEnd, const std::optional<QDate> &lineStart,
                                       const std::optional<QDate> &lineEnd)
{
    if (!invoiceStart && !invoiceEnd)
        return false;
    if (invoiceStart && lineStart && *lineStart < *invoiceStart)
        return true;
    if (invoiceEnd && lineEnd && *lineEnd > *invoiceEnd)
        return true;
    if (!invoiceStart && invoiceEnd && lineStart && *lineStart > *invoiceEnd)
        return true;
    if (invoiceStart && !invoiceEnd && lineEnd && *lineEnd < *invoiceStart)
        return true;
    return false;
}

} // namespace pv::documents
