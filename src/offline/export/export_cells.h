#pragma once

#include "core/json.h"

#include <QString>

// Cells of the lists that the device exports (CSV and XLSX).
namespace pv::exportcells {

// Two decimals with a decimal comma: 1234.5 -> "1234,50".
QString money(double value);
// A number as it is; text without plain spaces and with "," as "."; else 0.
double number(const Json &value);
// "total", else the synced "amount_ttc", else "amount_ttc".
double recordTotal(const Json &record);
// A leading "'" before text a spreadsheet would run as a formula.
QString formulaGuard(const QString &text);

} // namespace pv::exportcells
