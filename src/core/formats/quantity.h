#pragma once

// Quantities: counted in pieces (no decimals, no unit printed) or in another
// unit with at most three decimals. Display and edit texts follow the
// formatting locale of the translation service.

#include "core/json.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace pv {

// Rounded half away from zero to 3 decimals; not a number or infinite gives 0;
// never -0.
double roundQty(double value);
// A JSON number for a request body: an integer when the rounded value is whole.
Json qtyJson(double value);
// What the user typed ("1 234,5", "+3", ",5"), rounded; none when it is not a quantity.
std::optional<double> parseQty(const QString &text);
// Text for an edit field: no grouping, at most 3 decimals, the locale's separator.
QString qtyEditText(double value);
// Display text, grouped as the locale does, then " unit" unless a piece unit.
QString fmtQty(double value, const std::optional<QString> &unit = std::nullopt);
// fmtQty preceded by "+" when the rounded value is positive.
QString fmtQtySigned(const std::optional<QString> &unit, double value);

// Decimals allowed: an explicit value clamped to 0..3 wins; else 0 for no unit
// and piece-like units ("pc", "bx", "dz", ...), 3 for any other unit.
int qtyDecimals(const std::optional<QString> &unit, std::optional<qint64> decimals = std::nullopt);
// qtyDecimals with the decimals setting as read from JSON (a number is truncated,
// a text must be an integer).
int qtyDecimalsOf(const Json &decimals, const std::optional<QString> &unit);
// The unit as read from JSON: a map's "abbreviation" else "name"; trimmed; empty gives none.
std::optional<QString> qtyUnitOf(const Json &unit);
// No unit, "pc", "pcs", "piece", "pièce", "pièces": no unit is printed.
bool isPieceUnit(const std::optional<QString> &unit);

// The edit filter of a quantity field: an edit is kept only when the new text
// matches. The line-edit validator of the design system wraps it.
struct QtyInputFormatter
{
    int decimals = 0;
    bool allowNegative = false;

    QString pattern() const;
    bool accepts(const QString &text) const;
};
QtyInputFormatter qtyInputFormatter(int decimals, bool allowNegative = false);

// The on-screen keyboard a quantity field asks for.
struct QtyKeyboard
{
    bool decimalKey = false;
    bool signKey = false;
};
QtyKeyboard qtyKeyboard(int decimals, bool withSign = false);

} // namespace pv
