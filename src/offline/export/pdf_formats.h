#pragma once

#include <QDate>
#include <QString>

// Number and date text of the device-made PDF: a decimal point whatever the
// locale, and date letter codes as the company stores its format.
namespace pv::localpdf {

// Cents with a grouping separator ("" for none): 1234567.891 -> "1 234 567.89".
QString numFmt(double x, const QString &separator = QString());
// numFmt without separator and without trailing zeros: 10.50 -> "10.5".
QString trimNum(double x);
// Date letter codes (d j m n Y y M F D l, backslash escapes the next one).
QString phpDate(const QDate &date, const QString &format);

} // namespace pv::localpdf
