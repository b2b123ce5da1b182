#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace pv {

// Formats of the document screens. Money and decimals are always written in
// the Belgian-French style, whatever the interface language, with ordinary
// spaces so that they can be copied into other programs.
QString fmtMoney(double amount);    // "1 234,50 €"
QString fmtDecimal(double value);   // "1 234,50"
QString fmtWebMoney(double amount); // "1,234.50 €"

QString fmtDate(const std::optional<QDate> &date);          // "05-07-2024", "-" for none
QString fmtDate(const std::optional<QDateTime> &dateTime);
QString fmtDateSlash(const std::optional<QDate> &date);     // "05/07/2024"
QString fmtDateSlash(const std::optional<QDateTime> &dateTime);
QString fmtDateTime(const std::optional<QDateTime> &dateTime); // "05/07/2024 14:03"
QString fmtMonthYear(const QDate &date);                       // "07/2024"

// A typed decimal ("1 234,56"); 0 when unreadable. Forms that must tell an
// unreadable entry from 0 use tryParseDecimal.
double parseDecimal(const QString &text);
std::optional<double> tryParseDecimal(const QString &text);

// The text a number is put back into a form field with: "3", "2,5".
QString numToField(double value);

} // namespace pv
