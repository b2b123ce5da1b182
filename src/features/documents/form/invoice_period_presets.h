#pragma once

#include <QDate>

#include <optional>
#include <utility>

namespace pv::documents {

// Periods of the invoice period block, compared by calendar day.
class InvoicePeriodPresets
{
public:
    enum class Preset { thisMonth, lastMonth, thisQuarter, lastQuarter };

    static std::pair<QDate, QDate> range(Preset preset, const QDate &today);
    static bool endBeforeStart(const std::optional<QDate> &start, const std::optional<QDate> &end);
    static bool lineOutside(const std::optional<QDate> &invoiceStart, const std::optional<QDate> &invoiceEnd,
                            const std::optional<QDate> &lineStart, const std::optional<QDate> &lineEnd);
};

} // namespace pv::documents
