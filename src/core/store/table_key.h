#pragma once

#include "core/json.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace pv {

// How a screen finds the signed-in user's map from its place in the window
// (none when no session is in reach). Installed by the session.
using SessionUserLookup = std::function<std::optional<Json>(const QObject *context)>;
void setSessionUserLookup(SessionUserLookup lookup);

// The per-user key of a table's preferences: "u", the user id, "." and the
// table name. User 0 when no session is in reach or its user has no id.
QString pvTableKey(const QObject *context, const QString &table);

} // namespace pv
