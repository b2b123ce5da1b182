#pragma once

#include <QString>

namespace pv {

// Money in the application's own Belgian format, whatever the language:
// "1 234,50 €" (narrow no-break space between thousands, no-break space before
// the symbol), "-12,00 €" for negatives, rounded half away from zero to cents
// as the amount is written (1.005 gives 1,01).
QString formatMoney(double amount);

// `amount` with `decimals` places in the Belgian French way ("1 234,50"),
// rounded half away from zero as written, thousands separated by `group`.
QString formatBelgianNumber(double amount, int decimals, const QString &group);

} // namespace pv
