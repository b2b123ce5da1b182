#pragma once

// A value written into a CSV or spreadsheet cell, and tables read back as text.

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace pv::codecs {

using CellValue = std::variant<std::monostate, QString, qint64, double, bool>;
using CellRow = std::vector<CellValue>;
// Rows of texts as read from a file; rows may differ in length.
using TextTable = std::vector<QStringList>;

// Absent is "", a text itself, an integer its digits, a decimal its shortest
// round-trip form ("12.0", "1e+21"), a boolean "true" or "false".
QString cellText(const CellValue &value);

} // namespace pv::codecs
