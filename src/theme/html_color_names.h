#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace pv {

// The colour names the rich text reader understands, as "#rrggbb".
std::optional<QString> pvHtmlColorName(const QString &lowerCaseName);

// The colour of a link in rich text that sets no colour of its own.
QColor pvRichLinkInk();

} // namespace pv
