#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

#include "ui/components/bank/pv_bank_avatar.h"
#include "ui/components/marks/card_brand_marks.h"

namespace pv {

// The colour painted behind a bank's mark: a usable server colour, else the
// colour of a well-known bank or payment service found in the name, else a
// colour derived from the name.
namespace PvBankColors {
// A proposed colour that can stand behind white: dark enough, or light but
// vivid (light greys and near-whites are refused).
bool isBrand(const QColor &color);
// The colour of the first known bank whose pattern matches the name.
std::optional<QColor> known(const QString &name);
QColor resolve(const std::optional<QColor> &proposed, const QString &name);
// A colour text of bank data: "rgb(r, g, b)" / "rgba(...)" (channels clamped,
// alpha ignored), "#rrggbb", "rrggbb" or "#rgb"; none otherwise.
std::optional<QColor> parse(const std::optional<QString> &text);
} // namespace PvBankColors

} // namespace pv
