#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace pv {

// An announced end time as the status screens show it: the time alone
// ("14:30") on the day of `now`, else the day, abbreviated month, " · " and
// the time, in the interface language's locale. Nothing without a time.
std::optional<QString> formatStatusEnd(const std::optional<QDateTime> &endsAt, const QDateTime &now);

} // namespace pv
