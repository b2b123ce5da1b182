#pragma once

#include <QString>

namespace pv {

// Whether a text looks like a server key ("leave_type", "peppol.inactive").
bool pvLooksLikeRawKey(const QString &text);

// A readable label for a server key that has no translation:
// "hr_leave_type" -> "Leave type". Other texts come back unchanged.
QString pvHumanizeKey(const QString &key);

// The humanised key; each key that needed humanising is logged once per scope
// (the list it came from), so that missing translations can be found.
QString pvUnknownKeyLabel(const QString &key, const QString &scope);

} // namespace pv
