#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace pv {

// The fixed display formats the shell and many screens share. Numbers are
// written the Belgian French way with plain spaces between thousands.
namespace PvFormats {
QString dateSlash(const QDate &date); // 31/01/2025
QString dateDash(const QDate &date);  // 31-01-2025
// "1 234,50 €"; -7 gives "-7,00 €".
QString money(double amount, const QString &symbol = QStringLiteral("€"));
// 0, 1 or 2 decimals (any other count gives 2).
QString number(double value, int decimals = 2);
QString moneyInt(double amount, const QString &symbol = QStringLiteral("€"));
// One decimal and "%": 12.345 gives "12,3%".
QString percent(double value);
// "à l'instant", "il y a {inMinutes} min", "il y a {inHours} h",
// "il y a {inDays} j" up to 29 days, else the date as dateSlash; measured
// against the application clock. None gives "".
QString relative(const std::optional<QDateTime> &time);
// "dd MMM yyyy" in the date locale of the current language.
QString dateShort(const QDate &date);
} // namespace PvFormats

} // namespace pv
