#pragma once

#include <QRgb>
#include <QString>
#include <optional>

namespace pv {

// The CSS colour names that legal texts may use ("transparent" is fully
// transparent black); other names give none.
std::optional<QRgb> pvCssNamedColor(const QString &lowerCaseName);

} // namespace pv
