#pragma once

#include <QList>

#include <utility>
#include <vector>

namespace pv::documents {

class LineDraft;

// The totals of the product lines; VAT is computed per rate on the rounded
// summed base of that rate, not as the sum of the lines' own VAT.
struct FormTotals
{
    double quantity = 0;
    double subtotal = 0;
    double discount = 0;
    double net = 0;
    std::vector<std::pair<double, double>> vatByRate; // rate -> VAT, ascending
    double vat = 0;
    double total = 0;

    static FormTotals of(const QList<LineDraft *> &lines);
};

} // namespace pv::documents
