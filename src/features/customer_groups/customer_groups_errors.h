#pragma once

#include <QString>
#include <exception>
#include <optional>

class QWidget;

namespace pv::customer_groups {

// Reports a failed customer-group action: a server without the group routes
// (404 or 405 without code) gets a warning that groups are not published
// yet; anything else the standard report (session check on 401, the server's
// message, else the translated fallback).
void customerGroupsReportError(QWidget *context, std::exception_ptr error,
                               const std::optional<QString> &fallback = std::nullopt);
// Whether an error is a 401 answer (the session check takes it over).
bool isUnauthorized(const std::exception_ptr &error);
// The server's message of an API error, else none.
std::optional<QString> apiMessageOf(const std::exception_ptr &error);

} // namespace pv::customer_groups
