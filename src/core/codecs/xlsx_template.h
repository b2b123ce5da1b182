#pragma once

// Filling chosen cells of an existing workbook (its first worksheet part,
// xl/worksheets/sheet1.xml) while leaving styles, other cells and formulas as
// they are; the result asks the spreadsheet program to recalculate on load.

#include "core/codecs/cell_value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace pv::codecs {

// A cell in A1 form (capital letters then the row, no "$") and its value.
struct CellWrite
{
    QString ref;
    CellValue value;
};

// A later write to the same reference replaces the earlier one.
QByteArray fillXlsxTemplate(QByteArrayView templateBytes, const std::vector<CellWrite> &writes);

// Text made safe for XML content: "&", "<" and ">" escaped, nothing else.
QString xmlText(const QString &text);
// Text of a number in a `v` element: whole values below 1e15 without decimals.
QString templateNumberText(double value);
// The formula with its relative references moved (string literals untouched).
QString shiftFormula(const QString &formula, int rowOffset, int columnOffset);

} // namespace pv::codecs
