#pragma once

#include <QObject>
#include <exception>

namespace pv {

// A 401 answer hands over to the session's expiry instead of an error: true
// when `error` was one (the expiry is then started), false otherwise.
bool expireOnUnauthorized(const QObject *context, const std::exception_ptr &error);

} // namespace pv
