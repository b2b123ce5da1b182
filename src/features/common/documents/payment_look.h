#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace pv {

// An icon of the bundled icon font: its code point and style.
struct PvIconGlyph
{
    enum class Style { Solid, Regular, Brands };
    char32_t codePoint = 0;
    Style style = Style::Solid;
    bool operator==(const PvIconGlyph &) const = default;
};

// Colour and icon of a payment type ("cash", "bancontact", ...), compared exactly.
QColor paymentTypeColor(const QString &paymentType);
PvIconGlyph paymentTypeIcon(const QString &paymentType);

// Two-letter flag code of a country text ("Belgique", "BE"); none when unknown.
std::optional<QString> flagCodeFor(const std::optional<QString> &country);

} // namespace pv
