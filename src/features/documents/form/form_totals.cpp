#include "features/documents/form/form_totals.h"

#include "features/documents/form/line_draft.h"

#include <algorithm>

namespace pv::documents {

FormTotals FormTotals::of(const QList<LineDraft *> &lines)
{
    FormTotals totals;
    double gross = 0, discount = 0, net = 0;
    std::vector<std::pair<double, double>> bases; // in order of first appearance
    for (const LineDraft *line : lines) {
        if (line->kind != LineKind::product)
            continue;
        totals.quantity += line->qty();
        gross += line->grossHt();
        discount += line->discountAmount();
        const double lineNet = line->totalHt();
        net += lineNet;
        if (lineNet == 0)
            continue;
        auto it = std::find_if(bases.begin(), bases.end(), [&](const auto &b) { return b.first == line->taxRate; });
        if (it == bases.end())
            bases.emplace_back(line->taxRate, lineNet);
        else
            it->second += lineNet;
    }
    double vatSum = 0;
    for (const auto &[rate, base] : bases) {
        const double vat = round2(round2(base) * rate / 100);
        totals.vatByRate.emplace_back(rate, vat);
        vatSum += vat;
    }
    std::sort(totals.vatByRate.begin(), totals.vatByRate.end());
    totals.subtotal = round2(gross);
    totals.discount = round2(discount);
    totals.net = round2(net);
    totals.vat = round2(vatSum);
    totals.total = round2(net + vatSum);
    return totals;
}

} // namespace pv::documents
