#pragma once

#include "data/models/parties/supplier.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace pv::suppliers {

// The list's filters: filter key -> set of texts; "sort" holds the order.
using SupplierFilters = QMap<QString, QStringList>;

struct SupplierSort
{
    QString key;
    bool ascending = true;
    bool operator==(const SupplierSort &) const = default;
};

// The rules of the suppliers list over the rows loaded at once: which rows
// the status view, the search and the filters keep, and in which order.
struct SupplierListRules
{
    // {"sort": {"company_asc"}}.
    static SupplierFilters defaultFilters();
    // `view` is "all", "active" or "archived"; `query` is trimmed and lower-cased.
    static bool matches(const Supplier &supplier, const QString &view, const QString &query,
                        const SupplierFilters &filters);
    // Negative, zero or positive; equal rows have no further order.
    static int compare(const Supplier &a, const Supplier &b, const SupplierSort &sort);
    // The sort of a "sort" value: the key before the last "_", descending
    // only for "desc"; none without a sort value.
    static std::optional<SupplierSort> sortOf(const SupplierFilters &filters);
    // The matching rows in the filters' order (the server's order without one).
    static QList<Supplier> visible(const QList<Supplier> &rows, const QString &view, const QString &search,
                                   const SupplierFilters &filters);
};

} // namespace pv::suppliers
