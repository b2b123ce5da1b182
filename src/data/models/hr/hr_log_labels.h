#pragma once

#include <QString>

#include <optional>

namespace pv {

// The label of an HR audit action: the fixed French label of a known action,
// else the server's label when it is usable, else a readable form of the key.
// The HR screens' option lists answer their log labels through this function.
QString hrLogActionLabel(const QString &action, const std::optional<QString> &serverLabel);

} // namespace pv
