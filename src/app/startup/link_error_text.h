#pragma once

#include <QString>

namespace pv {

// "This page could not be opened." in the user's language (`code`, as the
// shell reports it); English for a language without its own text.
QString linkErrorText(const QString &code);

} // namespace pv
