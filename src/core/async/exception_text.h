#pragma once

#include <QString>

#include <exception>

namespace pv {

// The message of a caught failure: what() of a standard exception, else
// `unknown`.
QString exceptionText(std::exception_ptr error, const QString &unknown = QStringLiteral("unknown error"));

} // namespace pv
