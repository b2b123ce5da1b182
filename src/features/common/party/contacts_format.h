#pragma once

// The Belgian French texts of the party and product pages (whatever the
// interface language), and the reading of amounts typed by the user.

#include <QDate>
#include <QString>
#include <optional>

namespace pv::party {

// 1 234,50 € (U+202F between groups, U+00A0 before the sign); the sign of a
// tiny negative value is kept (-0,00 €).
QString formatMoneyBe(double value);
// dd-mm-yyyy from the date's own fields; "" for none.
QString formatDateBe(const std::optional<QDate> &date);
QString formatNumberBe(double value, int decimals);
// Rounded half away from zero, grouped.
QString formatIntBe(double value);
// The number typed, spaces dropped and "," read as "."; none when the text
// is not a finite number in the usual notation (never silently 0).
std::optional<double> parseAmount(const QString &text);
// Two decimals with a comma, no grouping, for an input field; "" for none.
QString amountText(const std::optional<double> &value);
// "2024-03" → "mars 2024"; anything else unchanged.
QString formatMonthKey(const QString &key);

} // namespace pv::party
