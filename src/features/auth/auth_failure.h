#pragma once

#include <QString>
#include <exception>

namespace pv::auth {

// The text shown for a failed authentication request: the ApiException's
// message, else `otherwise` (already translated) for any other failure.
QString authFailureText(const std::exception_ptr &error, const QString &otherwise);

// The server asks for a second factor when its refusal says so in words.
bool asksForSecondFactor(const QString &message);

} // namespace pv::auth
