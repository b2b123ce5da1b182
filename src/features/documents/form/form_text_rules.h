#pragma once

#include <QString>

#include <optional>

namespace pv::documents {

// Whether a purchase's wording (object and number) names it a credit note, in
// French, Dutch, English, German, Italian or Spanish. Runs of "_", "-" and "."
// count as one space.
bool purchaseCreditNoteHint(const QString &text);

// An IBAN for display: blanks removed, upper case, all but the first and last
// four characters starred, in groups of four.
QString maskIban(const QString &iban);

// The translated label of a party's VAT regime ("normal", "franchise", ...).
QString vatRegimeLabel(const std::optional<QString> &regime);

} // namespace pv::documents
