#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>

namespace pv {

// The query text of a map, entries in the map's order, keys and values
// encoded as a form query (a space becomes "+", everything but letters,
// digits and -_.!~*'() is percent-encoded). Each value is sent in its text
// form; a null value is sent as the text null.
QByteArray formQuery(const Json &query);

// The text form of one query value.
QString queryValueText(const Json &value);

// Form encoding of one key or value.
QByteArray formEncode(const QString &text);

} // namespace pv
